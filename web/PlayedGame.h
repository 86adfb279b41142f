#pragma once

#include "record/GameCode.h"

#include <string>

// The code of the game the page plays, gathered from the game's log as it is written: the seed,
// the rules line's monster digest, each key line, and the frame of a game left.
class PlayedGame {
public:
    void hearLine(const std::string& line);
    // The game's code; empty when it does not make one, with `why` one sentence.
    std::string code(std::string& why) const;

private:
    GameCode game;
    bool seeded = false;
};
