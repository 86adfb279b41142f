#pragma once

#include "record/GameEnd.h"
#include "record/PartyState.h"

#include <optional>
#include <string>
#include <string_view>

// The game's state lines in its log, written and recognised here alone; a replay checks them
// like every other line. Each gives the walk's step, the party's gold and each member's health
// in party order, separated by single spaces:
//
//   State step 12 gold 433 health 100 95 0 80              after each step of the walk
//   State battle Win step 12 gold 463 health 100 95 0 80   when a battle ends, with its reason
//   State end won step 60 gold 463 health 100 95 0 80      the game's last state line: "won" or
//                                                          "lost" when an end screen comes up,
//                                                          "quit" when the player leaves
//
// Only keys may follow "State end won" or "State end lost" (the end screen's space bar being
// the last); only "Game shutting down" follows "State end quit".
class StateLineFormat {
public:
    static std::string step(const PartyState& party);
    // `reason` as the battle gives it ("Win", "Fled", ...).
    static std::string battle(std::string_view reason, const PartyState& party);
    static std::string end(const GameEnd& end);

    // True for the game's last state line, however it ended.
    static bool isEnd(std::string_view line);
    // True for the last state line of a game the player left.
    static bool isQuit(std::string_view line);

    // What any state line says (step, battle or end), read back for the player's table of kept
    // games (record/KeptGame.h): the party, and how the game ended for an end line.
    struct Read {
        PartyState party;
        std::optional<GameEnd::How> end;
    };
    // Nothing when `line` is no whole state line.
    static std::optional<Read> read(std::string_view line);

    // The end line's word for how the game ended: "won", "lost" or "quit" (a literal, so its
    // bytes end in a NUL).
    static std::string_view howWord(GameEnd::How how);
};
