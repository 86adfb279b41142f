#include "web/SpokenLine.h"

#include <vector>

namespace {

// Rows of the 80 x 41 grid (see ScreenLayout): a message or question wraps from row 2 onto 3.
constexpr int MESSAGE = 2;
constexpr int MESSAGE_WRAP = 3;
constexpr int MONSTER_NAME = 5;
constexpr int MONSTER_DESCRIPTION = 7;
constexpr int BATTLE_MESSAGE = 15;
constexpr int MONSTER_HEALTH = 18;
// The end screen's line, in the middle; in a battle the monster's picture passes there.
constexpr int END_LINE = 20;
constexpr int FIRST_ANSWER = 30;
// The gold on the left, the second answer, then the key hint on the right.
constexpr int BOTTOM = 40;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string row(const engine::Canvas& grid, int y) {
    return y < grid.getHeight() ? trimmed(grid.rowText(y)) : std::string();
}

// The bottom row without the gold counter, which starts it and is followed by a wider gap.
std::string bottomWithoutGold(const engine::Canvas& grid) {
    const std::string text = BOTTOM < grid.getHeight() ? grid.rowText(BOTTOM) : std::string();
    if (text.empty() || text[0] == ' ') {
        return trimmed(text);
    }
    const size_t gap = text.find("  ");
    return gap == std::string::npos ? std::string() : trimmed(text.substr(gap));
}

} // namespace

std::string SpokenLine::of(const engine::Canvas& grid) {
    std::string message = row(grid, MESSAGE);
    const std::string wrapped = row(grid, MESSAGE_WRAP);
    if (!wrapped.empty()) {
        message += message.empty() ? wrapped : " " + wrapped;
    }
    const std::vector<std::string> lines = {
        message,
        row(grid, MONSTER_NAME),
        row(grid, MONSTER_DESCRIPTION),
        row(grid, BATTLE_MESSAGE),
        row(grid, MONSTER_HEALTH).empty() ? row(grid, END_LINE) : std::string(),
        row(grid, FIRST_ANSWER),
        bottomWithoutGold(grid),
    };
    std::string speech;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            speech += speech.empty() ? line : "\n" + line;
        }
    }
    return speech;
}
