/*
 * Writes the state lines and reads them back. The three writers share partyText, so the party's
 * numbers stand last in each line. read() relies on that: it takes the numbers by their distance
 * from the end, then runs the writers again and accepts the line only if one of them reproduces it
 * exactly. A change to a writer therefore changes what read() accepts.
 */
#include "record/StateLineFormat.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr std::string_view END_PREFIX = "State end ";

// "step 12 gold 433 health 100 95 0 80"
std::string partyText(const PartyState& party) {
    // Room for every number at its longest, "-2147483648".
    char text[32 + 12 * FOUNDERS.size()];
    int length = std::snprintf(text, sizeof text, "step %d gold %d health", party.step, party.gold);
    for (int health : party.health) {
        length +=
            std::snprintf(text + length, sizeof text - static_cast<size_t>(length), " %d", health);
    }
    return text;
}

} // namespace

std::string_view StateLineFormat::howWord(GameEnd::How how) {
    switch (how) {
    case GameEnd::How::Won:
        return "won";
    case GameEnd::How::Lost:
        return "lost";
    case GameEnd::How::Quit:
        break;
    }
    return "quit";
}

std::string StateLineFormat::step(const PartyState& party) {
    return "State " + partyText(party);
}

std::string StateLineFormat::battle(std::string_view reason, const PartyState& party) {
    std::string line = "State battle ";
    line.append(reason).append(" ").append(partyText(party));
    return line;
}

std::string StateLineFormat::end(const GameEnd& end) {
    std::string line(END_PREFIX);
    line.append(howWord(end.how)).append(" ").append(partyText(end.party));
    return line;
}

std::optional<StateLineFormat::Read> StateLineFormat::read(std::string_view line) {
    // The party's numbers stand last: "step S gold G health H1 ... Hn". They are read by place,
    // and the line is taken only when writing them again gives it back, letter for letter.
    std::vector<std::string> words;
    std::istringstream split{std::string(line)};
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    const size_t members = FOUNDERS.size();
    // Six words besides the healths make the shortest line, a step's: "State", "step", its number,
    // "gold", its number and "health".
    if (words.size() < members + 6) {
        return std::nullopt;
    }
    // Reads the word `fromEnd` places from the end, 1 being the last. With four members, "State
    // step 12 gold 433 health 100 95 0 80" has ten words: the step is 8 from the end (index 2),
    // the gold 6 (index 4). Text after the digits, or a value that changes when narrowed to int,
    // is refused.
    const auto number = [&](size_t fromEnd, int& value) {
        const std::string& word = words[words.size() - fromEnd];
        char* end = nullptr;
        const long read = std::strtol(word.c_str(), &end, 10);
        value = static_cast<int>(read);
        return !word.empty() && *end == '\0' && read == value;
    };
    Read read;
    bool numbers = number(members + 4, read.party.step) && number(members + 2, read.party.gold);
    for (size_t i = 0; i < members; ++i) {
        numbers = numbers && number(members - i, read.party.health[i]);
    }
    if (!numbers) {
        return std::nullopt;
    }
    // The comparison also refuses what the number check lets through, such as "012", a leading
    // plus or a doubled space.
    if (step(read.party) == line) {
        return read;
    }
    for (GameEnd::How how : {GameEnd::How::Won, GameEnd::How::Lost, GameEnd::How::Quit}) {
        if (end(GameEnd{how, read.party}) == line) {
            read.end = how;
            return read;
        }
    }
    // A battle's line: its reason stands between the line's first two words and the numbers.
    std::string reason;
    // With four members, "State battle Win" and its numbers make twelve words, so only index 2
    // passes the test. A reason of several words is joined again with single spaces.
    for (size_t i = 2; i + members + 5 < words.size(); ++i) {
        reason += (reason.empty() ? "" : " ") + words[i];
    }
    if (!reason.empty() && battle(reason, read.party) == line) {
        return read;
    }
    return std::nullopt;
}

// Looks at the prefix alone; the numbers behind it are not checked.
bool StateLineFormat::isEnd(std::string_view line) {
    return line.substr(0, END_PREFIX.size()) == END_PREFIX;
}

bool StateLineFormat::isQuit(std::string_view line) {
    const std::string quitPrefix =
        std::string(END_PREFIX) + std::string(howWord(GameEnd::How::Quit)) + " ";
    return line.substr(0, quitPrefix.size()) == quitPrefix;
}
