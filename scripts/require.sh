# Checks for what the build needs and says exactly what to install when something is missing.
# Sourced by ./play and ./test: `require_tools` asks for what the game needs, `require_tools test`
# also for what the tests need.
require_tools() {
    local missing=()
    command -v cmake >/dev/null 2>&1 || missing+=(cmake)
    command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
    command -v g++ >/dev/null 2>&1 || missing+=(g++)
    [ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/curses.h ] || missing+=(libncurses-dev)
    if [ "${1:-}" = test ]; then
        [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
        [ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
        [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
        command -v tmux >/dev/null 2>&1 || missing+=(tmux)
        command -v python3 >/dev/null 2>&1 || missing+=(python3)
        command -v pgrep >/dev/null 2>&1 || missing+=(procps)
        command -v clang-format >/dev/null 2>&1 || missing+=(clang-format)
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo "
        echo "Missing: ${missing[*]}" >&2
        echo "Install with: ${sudo}apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

# True when the preset's build folder was configured for this folder (not a moved or copied one).
made_here() {
    grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)" "build/$1/CMakeCache.txt" 2>/dev/null
}

# Configures the preset when its build folder is missing, stale or was made in another folder
# (a moved or copied clone), then builds. Without a terminal ninja prints one line per step.
build_preset() {
    local preset=$1
    shift
    local dir=build/$preset
    if [ -f "$dir/CMakeCache.txt" ] && ! made_here "$preset"; then
        echo "build/$preset was made in another folder: configuring it again"
        rm -rf "$dir"
    fi
    if [ ! -f "$dir/build.ninja" ]; then
        # A folder left half made by an earlier run is made anew, once.
        if ! cmake --preset "$preset" >"$dir.configure.log" 2>&1; then
            rm -rf "$dir"
            if ! cmake --preset "$preset" >"$dir.configure.log" 2>&1; then
                cat "$dir.configure.log" >&2
                rm -rf "$dir" "$dir.configure.log"
                return 1
            fi
        fi
        rm -f "$dir.configure.log"
    fi
    cmake --build --preset "$preset" "$@"
}
