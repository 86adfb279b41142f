#include "record/StateLineFormat.h"

#include <cstdio>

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

bool StateLineFormat::isEnd(std::string_view line) {
    return line.substr(0, END_PREFIX.size()) == END_PREFIX;
}

bool StateLineFormat::isQuit(std::string_view line) {
    const std::string quitPrefix =
        std::string(END_PREFIX) + std::string(howWord(GameEnd::How::Quit)) + " ";
    return line.substr(0, quitPrefix.size()) == quitPrefix;
}
