#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The log's second line, right after the seed line: which rules played the game, in which log
// format, with which monster data (a digest of the stat and sprite files):
//
//   Rules 1 log 2 monsters 3f2a9c1b
//
// RULES changes only when a change makes old logs replay differently (a number, an outcome, the
// order of the draws), LOG only when the log's lines change; a release that changes neither
// keeps both. A log without this line is of the format before it, and replays as it always did.
struct RulesLine {
    static constexpr int RULES = 1;
    // 2: the monster digest covers the sprite files as well (in 1, the stat files alone).
    static constexpr int LOG = 2;

    int rules = RULES;
    int log = LOG;
    std::uint32_t monsters = 0;

    // The line as the log holds it.
    std::string text() const;
    // True when `line` is a rules line (whatever its numbers); false for any other line.
    static bool parse(std::string_view line, RulesLine& read);
    static constexpr const char* OTHER_MONSTERS = "played with other monster data";

    // Why this game cannot play a game recorded under these rules in this log format; empty
    // when it can.
    std::string refusal() const;
    // The same for a record without a log format (a game's code).
    static std::string refusalOfRules(int rules);
    // Why a game played with these monsters cannot be played with `monstersHere`; empty when
    // they are the same.
    std::string refusalOfMonsters(std::uint32_t monstersHere) const;
};
