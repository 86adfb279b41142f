/*
 * Checks that printableText leaves printable ASCII alone and writes other bytes as a two-digit hex
 * escape, byte by byte, so a two-byte letter gives two escapes.
 */
#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>
#include <string>

using engine::printableText;

TEST(PrintableText, EveryByteOutsidePrintableAsciiIsEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The explicit length 3 keeps the zero byte, where a plain literal would end.
    const Case cases[] = {
        {"/home/player/dungeon", "/home/player/dungeon"},
        {"", ""},
        {"odd\x1b]0;title\x07name", "odd\\x1b]0;title\\x07name"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f caf\xc3\xa9 \x9b", "del\\x7f caf\\xc3\\xa9 \\x9b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableText(c.text), c.shown);
    }
}
