/*
 * Writes and parses the log's rules line, and words the reason why a recorded game cannot be
 * played here. parse eats the line from the front, each helper removing what it matched; the
 * refusal functions compare the numbers with this game's and return an empty string for a match.
 */
#include "record/RulesLine.h"

#include <cstdio>

namespace {

// parse spells these words out itself, so a change here needs the same change there.
constexpr const char* RULES_LINE_FORMAT = "Rules %d log %d monsters %08x";

// A whole decimal number below a million, nothing else.
bool readNumber(std::string_view& text, int& value) {
    // Six digits at most keep the value within 999999. A seventh stays in the text, where the next
    // word then fails to match.
    size_t digits = 0;
    value = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}

bool readWord(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) {
        return false;
    }
    text.remove_prefix(word.size());
    return true;
}

} // namespace

std::string RulesLine::text() const {
    // The longest line, with two 11-character ints, is 51 characters and its terminator.
    char line[64];
    std::snprintf(line, sizeof line, RULES_LINE_FORMAT, rules, log,
                  static_cast<unsigned>(monsters));
    return line;
}

bool RulesLine::parse(std::string_view line, RulesLine& read) {
    RulesLine found;
    if (!readWord(line, "Rules ") || !readNumber(line, found.rules) || !readWord(line, " log ") ||
        !readNumber(line, found.log) || !readWord(line, " monsters ") || line.size() != 8) {
        return false;
    }
    found.monsters = 0;
    for (char ch : line) {
        // Lower case only, as %08x writes it. The eight digits checked above fill 32 bits exactly.
        const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                          : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                                   : -1;
        if (digit < 0) {
            return false;
        }
        found.monsters = found.monsters * 16 + static_cast<std::uint32_t>(digit);
    }
    read = found;
    return true;
}

std::string RulesLine::refusalOfRules(int recorded) {
    if (recorded == RULES) {
        return "";
    }
    return "recorded by rules " + std::to_string(recorded) + "; this game plays rules " +
           std::to_string(RULES);
}

std::string RulesLine::refusal() const {
    // Differing rules are reported ahead of a differing log format; the monsters are left to
    // refusalOfMonsters.
    if (rules != RULES) {
        return refusalOfRules(rules);
    }
    if (log != LOG) {
        return "written in log format " + std::to_string(log) + "; this game reads log format " +
               std::to_string(LOG);
    }
    return "";
}

std::string RulesLine::refusalOfMonsters(std::uint32_t monstersHere) const {
    return monsters == monstersHere ? "" : OTHER_MONSTERS;
}
