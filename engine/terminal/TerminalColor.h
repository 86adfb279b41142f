#pragma once

namespace engine {

// How an engine colour (0-7: black, red, green, yellow, blue, magenta, cyan, white) is shown
// on a terminal, so that every text reads on a dark and on a light background alike.
struct TerminalColor {
    // A curses colour number; -1 is the terminal's own text colour.
    short foreground;
    // Bold, the only brightening a terminal of eight colours offers.
    bool bold;

    bool operator==(const TerminalColor&) const = default;
};

// `available` is the number of colours the terminal has (curses' COLORS). With 256 the
// colours come from the fixed part of the palette, each dark enough for white and light
// enough for black; with 16 the dark blue, red and black take their bright form; with 8 those
// three are bold. White is always the terminal's own text colour.
TerminalColor terminalColorFor(int color, int available);

} // namespace engine
