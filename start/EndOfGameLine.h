#pragma once

#include "record/GameEnd.h"
#include "start/ReplayCommand.h"

#include <string>

// The one line the terminal game prints on stdout once a game has ended (won, lost, or left
// with q then y) and the terminal has been given back: how it ended, the step reached of the
// walk, the gold, each member's health and the seed, as the game's last state line gave them;
// then how to watch the game again from its log, or why there is no whole log to watch. Under it,
// on a line of its own, where the game stands among the kept logs' games (start/StandingLine.h).
class EndOfGameLine {
public:
    // What became of the game's log.
    struct Log {
        // Where it is; empty when it could not be opened.
        std::string path;
        // Why it could not be opened, or why a line of it could not be written; empty when
        // neither happened.
        std::string openError;
        std::string writeError;
        // How the player runs the replay tool on it.
        ReplayCommand replay;
    };

    // The line for a game that ended so.
    static std::string of(const GameEnd& end, unsigned seed, const Log& log);

    // Prints the line when the process exits after a game that ended so: not when the game
    // never started or never ended, nor after a lost terminal or a broken promise (a signal ends
    // the process without exit handlers). Called before the game starts, so that the terminal is
    // given back before the line is printed.
    static void printAtExit(unsigned seed);

private:
    static void printNow();
};
