#pragma once

#include "record/GameEnd.h"
#include "record/PartyState.h"

#include <optional>
#include <string>

// Writes the log's state lines (record/StateLineFormat.h): the walk's step, the party's gold
// and each member's health, after each step, at the end of each battle and once at the end of
// the game. A replay checks them like every other line, so a changed reward, damage, outcome
// or answer shows at the first step where it makes a difference.
class StateLine {
public:
    // A new walk: step 0, and the game not ended.
    static void startWalk();
    // After a step of the walk is taken, the event it started (if any) started.
    static void afterStep(int step);
    // When a battle has ended and its end has been heard; `reason` as the battle gives it.
    static void afterBattle(const std::string& reason);
    // When an end screen comes up: won or lost.
    static void atEnd(GameEnd::How how);
    // When the frame loop has returned: the player left the game (q, then y). Writes "quit"
    // unless an end screen came up before.
    static void afterLeaving();
    // The line afterLeaving would write now; empty when the game has already ended.
    static std::string leavingLine();
    // The facts of the game's last state line, once it is written; none before.
    static const std::optional<GameEnd>& getEnd() { return end; }

private:
    static PartyState party();

    static int step;
    static std::optional<GameEnd> end;
};
