// How the eight engine colours are shown on terminals of 8, 16 and 256 colours.
#include "engine/terminal/TerminalColor.h"

#include <gtest/gtest.h>
#include <string>

using engine::TerminalColor;
using engine::terminalColorFor;

namespace {

struct Case {
    int color;
    int available;
    TerminalColor shown;
};

TEST(TerminalColor, EachColourReadsOnDarkAndLight) {
    const Case cases[] = {
        // White is the terminal's own text colour everywhere.
        {7, 8, {-1, false}},
        {7, 16, {-1, false}},
        {7, 256, {-1, false}},
        // Eight colours: dark blue, red and black brighten through bold.
        {4, 8, {4, true}},
        {1, 8, {1, true}},
        {0, 8, {0, true}},
        {2, 8, {2, false}},
        {3, 8, {3, false}},
        {5, 8, {5, false}},
        {6, 8, {6, false}},
        // Sixteen: their bright form instead.
        {4, 16, {12, false}},
        {1, 16, {9, false}},
        {0, 16, {8, false}},
        {3, 16, {3, false}},
        {6, 88, {6, false}},
        // 256: fixed palette colours of middle lightness.
        {0, 256, {244, false}},
        {1, 256, {196, false}},
        {2, 256, {28, false}},
        {3, 256, {136, false}},
        {4, 256, {63, false}},
        {5, 256, {164, false}},
        {6, 256, {30, false}},
        {4, 16777216, {63, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("colour " + std::to_string(c.color) + " of " + std::to_string(c.available));
        EXPECT_EQ(terminalColorFor(c.color, c.available), c.shown);
    }
}

TEST(TerminalColor, NumbersOutsideTheEightWrapAsTheScreenStoresThem) {
    EXPECT_EQ(terminalColorFor(12, 16), terminalColorFor(4, 16));
    EXPECT_EQ(terminalColorFor(-1, 256), terminalColorFor(7, 256));
}

} // namespace
