#pragma once

namespace engine {

// The engine's colour numbers: the eight standard terminal colours, in the terminal's order,
// drawn on the terminal's default background. Every call that takes a colour takes one of these.
struct Color {
    static constexpr int BLACK = 0;
    static constexpr int RED = 1;
    static constexpr int GREEN = 2;
    static constexpr int YELLOW = 3;
    static constexpr int BLUE = 4;
    static constexpr int MAGENTA = 5;
    static constexpr int CYAN = 6;
    static constexpr int WHITE = 7;
};

} // namespace engine
