#include "engine/terminal/TerminalColor.h"

#include "engine/graphics/Color.h"

namespace engine {

namespace {

constexpr short DEFAULT_TEXT = -1;

// Each has a contrast of at least 3 : 1 against black and against white (most over 4 : 1):
// grey, red, green, olive, blue, magenta, teal.
constexpr short balanced[8] = {244, 196, 28, 136, 63, 164, 30, DEFAULT_TEXT};

// Dark blue and red are hard to read on black, and black vanishes on it.
bool readsBadlyOnDark(int color) {
    return color == Color::BLACK || color == Color::RED || color == Color::BLUE;
}

} // namespace

TerminalColor terminalColorFor(int color, int available) {
    color &= 7;
    if (color == Color::WHITE) {
        return {DEFAULT_TEXT, false};
    }
    if (available >= 256) {
        return {balanced[color], false};
    }
    if (!readsBadlyOnDark(color)) {
        return {static_cast<short>(color), false};
    }
    if (available >= 16) {
        return {static_cast<short>(color + 8), false};
    }
    return {static_cast<short>(color), true};
}

} // namespace engine
