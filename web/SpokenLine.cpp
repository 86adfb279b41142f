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

// The bottom row's second answer, which stands apart from the key hint by more than the
// hint's own two spaces, and the hint's parts that name no key.
std::string bottomWithoutKeys(const std::string& bottom) {
    const size_t gap = bottom.find("   ");
    std::string kept = gap == std::string::npos ? std::string() : bottom.substr(0, gap);
    const std::string hint = gap == std::string::npos ? bottom : trimmed(bottom.substr(gap));
    for (size_t from = 0; from < hint.size();) {
        const size_t end = std::min(hint.find("  ", from), hint.size());
        const std::string part = hint.substr(from, end - from);
        if (!part.empty() && KeyHint::keysOf(part).empty()) {
            kept += kept.empty() ? part : "\n" + part;
        }
        from = end + 2;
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
    return joined(lines);
}
