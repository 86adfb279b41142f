#include "web/SpokenLine.h"

#include "scenes/KeyHint.h"
#include "scenes/ScreenLayout.h"

#include <algorithm>
#include <vector>

namespace {

// The rows of the grid a player hears, from ScreenLayout: a message or question wraps from its
// row onto the next; the end screen's line stands in the middle, where a battle's monster
// picture passes too; the first answer; the bottom row holds the gold on the left, the second
// answer, then the key hint on the right.
constexpr int MESSAGE = ScreenLayout::MESSAGE_ROW;
constexpr int MESSAGE_WRAP = ScreenLayout::MESSAGE_ROW + 1;
constexpr int MONSTER_NAME = ScreenLayout::MONSTER_NAME_ROW;
constexpr int MONSTER_DESCRIPTION = ScreenLayout::MONSTER_DESCRIPTION_ROW;
constexpr int BATTLE_MESSAGE = ScreenLayout::BATTLE_MESSAGE_ROW;
constexpr int MONSTER_HEALTH = ScreenLayout::MONSTER_HEALTH_ROW;
constexpr int END_LINE = ScreenLayout::END_MESSAGE_ROW;
constexpr int FIRST_ANSWER = ScreenLayout::MESSAGE_ROW + ScreenLayout::ACCEPT_BELOW_QUESTION;
constexpr int BOTTOM = ScreenLayout::ROWS + ScreenLayout::BOTTOM_ROW;
static_assert(ScreenLayout::MESSAGE_ROWS == 2);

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

bool isAnswer(const std::string& part) {
    return part.size() > 3 && (part[0] == '1' || part[0] == '2') && part.compare(1, 2, ") ") == 0;
}

// Of the bottom row after the gold, the parts that are neither the second answer nor name a
// key ("Leave the game?"). The parts stand apart by two spaces or more.
std::string bottomWithoutKeys(const std::string& bottom) {
    std::string kept;
    for (size_t from = bottom.find_first_not_of(' '); from < bottom.size();) {
        const size_t end = std::min(bottom.find("  ", from), bottom.size());
        const std::string part = bottom.substr(from, end - from);
        if (!isAnswer(part) && KeyHint::keysOf(part).empty()) {
            kept += kept.empty() ? part : "\n" + part;
        }
        from = bottom.find_first_not_of(' ', end);
    }
    return kept;
}

std::vector<std::string> screenLines(const engine::Canvas& grid) {
    std::string message = row(grid, MESSAGE);
    const std::string wrapped = row(grid, MESSAGE_WRAP);
    if (!wrapped.empty()) {
        message += message.empty() ? wrapped : " " + wrapped;
    }
    return {
        message,
        row(grid, MONSTER_NAME),
        row(grid, MONSTER_DESCRIPTION),
        row(grid, BATTLE_MESSAGE),
        row(grid, MONSTER_HEALTH).empty() ? row(grid, END_LINE) : std::string(),
        row(grid, FIRST_ANSWER),
        bottomWithoutGold(grid),
    };
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            text += text.empty() ? line : "\n" + line;
        }
    }
    return text;
}

} // namespace

std::string SpokenLine::of(const engine::Canvas& grid) {
    return joined(screenLines(grid));
}

std::string SpokenLine::readable(const engine::Canvas& grid) {
    std::vector<std::string> lines = screenLines(grid);
    lines.back() = bottomWithoutKeys(lines.back());
    // The answers are the buttons' own words.
    lines[lines.size() - 2].clear();
    return joined(lines);
}
