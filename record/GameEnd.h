#pragma once

#include "record/PartyState.h"

// How a game ended and the party as it stood then: the numbers of the game's last state line,
// handed to whoever tells the player about the end (the terminal's end line, the page's end
// panel) so that none of them reads the line back.
struct GameEnd {
    enum class How {
        Won,  // the walk's last step, with a member alive
        Lost, // the whole party dead
        Quit, // the player left the game (q, then y)
    };

    How how = How::Won;
    PartyState party;

    bool operator==(const GameEnd&) const = default;
};
