#!/usr/bin/env bash
# Builds the game as one self-contained web page, build/web/dungeon.html, and prints its path.
# Needs Debian's emscripten (and cmake and ninja); nothing is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v em++ >/dev/null 2>&1 || missing+=(emscripten)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo "
    echo "Missing: ${missing[*]}" >&2
    echo "Install with: ${sudo}apt-get install -y ${missing[*]}" >&2
    exit 1
fi

# Debian's emscripten runs its tools with the system's node and finds their modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

dir=build/web
if [ -f "$dir/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
fi
if [ ! -f "$dir/build.ninja" ]; then
    mkdir -p "$dir"
    # The web preset in CMakePresets.json; emcmake adds what the emscripten build needs beside it.
    if ! emcmake cmake --preset web >"$dir.configure.log" 2>&1; then
        cat "$dir.configure.log" >&2
        rm -rf "$dir"
        echo "build-web: configuring the web build failed (above)." >&2
        exit 1
    fi
    rm -f "$dir.configure.log"
fi
if ! cmake --build "$dir"; then
    echo "build-web: the build failed (the compiler's messages are above)." >&2
    exit 1
fi
echo "$(pwd -P)/$dir/dungeon.html"
