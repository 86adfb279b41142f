#!/bin/bash
# Builds the game's Debian package from this source tree, build/deb/dungeon_<version>_<arch>.deb,
# with the distribution's hardening flags, and has lintian check it (any error or warning fails).
# Run as root it installs what it needs with apt-get; otherwise it says what to install.
set -euo pipefail
cd "$(dirname "$0")/.."

needs=(build-essential dpkg-dev debhelper cmake ninja-build libncurses-dev lintian)
missing=()
for package in "${needs[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing: ${missing[*]}" >&2
        echo "Install with: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    # A machine that never fetched the package lists needs them first.
    apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
fi

version=$(sed -n 's/^project(dungeon VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$packaged" ]; then
    echo "CMakeLists.txt says version $version, debian/changelog $packaged: add a changelog entry" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
out=build/deb
package=$out/dungeon_${version}_${arch}.deb

# dpkg-buildpackage writes beside the source folder: the source is copied into build/deb, so
# the package and its build records land there and the tree stays clean.
source=$out/dungeon-$version
rm -rf "$out"
mkdir -p "$source"
tar -C . --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . | tar -C "$source" -xf -
(cd "$source" && dpkg-buildpackage --build=binary --no-sign)

echo "lintian $package:"
lintian --fail-on error,warning "$package"
echo "Built $package"
