/*
 * Scans a stat file line by line up to the last line whose text is drawn, and reports the first
 * byte outside printable ASCII. A small table pairs line numbers with keys, and a line that does
 * not begin with its key is passed over.
 */
#include "tools/check/StatText.h"

#include <cstdio>
#include <fstream>
#include <string_view>

namespace {

// The keyed lines whose text is drawn: their zero-based line and their key.
struct TextLine {
    int line;
    std::string_view key;
};
constexpr TextLine TEXT_LINES[] = {{0, "name"}, {4, "description"}};

bool drawable(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7e;
}

} // namespace

std::string StatText::firstUndrawable(const std::string& statFile) {
    std::ifstream file(statFile, std::ios::binary);
    std::string line;
    // The table's last row bounds the scan, so rows must stay in ascending line order.
    for (int number = 0; number <= TEXT_LINES[1].line && std::getline(file, line); ++number) {
        for (const TextLine& text : TEXT_LINES) {
            if (text.line != number || line.compare(0, text.key.size(), text.key) != 0) {
                continue;
            }
            // The value starts after the key and one separator; a CR ends the line.
            const size_t end = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
            // In "name A\tB" the key takes columns 0 to 3, the scan starts at 5 and the tab is
            // reported at column 6.
            for (size_t column = text.key.size() + 1; column < end; ++column) {
                const auto byte = static_cast<unsigned char>(line[column]);
                if (!drawable(byte)) {
                    char problem[160];
                    std::snprintf(problem, sizeof problem,
                                  " line %d column %zu: byte 0x%02x in the %s cannot be drawn "
                                  "(the game shows printable ASCII only)",
                                  number, column, byte, std::string(text.key).c_str());
                    return statFile + problem;
                }
            }
        }
    }
    return "";
}
