# Checks for what the build needs and says exactly what to install when something is missing.
# Sourced by ./play and ./test; `require_tools test` also asks for what the tests need.
require_tools() {
    local missing=()
    command -v cmake >/dev/null 2>&1 || missing+=(cmake)
    command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
    command -v g++ >/dev/null 2>&1 || missing+=(g++)
    [ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/curses.h ] || missing+=(libncurses-dev)
    [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
    [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
    if [ "${1:-}" = test ]; then
        command -v tmux >/dev/null 2>&1 || missing+=(tmux)
        command -v python3 >/dev/null 2>&1 || missing+=(python3)
        command -v pgrep >/dev/null 2>&1 || missing+=(procps)
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Missing: ${missing[*]}" >&2
        echo "Install with: sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

# Configures the preset once and builds what changed.
build_preset() {
    local preset=$1
    shift
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null || return 1
    fi
    cmake --build --preset "$preset" "$@"
}
