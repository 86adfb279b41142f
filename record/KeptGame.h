#pragma once

#include "record/GameEnd.h"
#include "record/PartyState.h"

#include <ctime>
#include <optional>
#include <string>

// What one kept log says of its game, read from the log alone: the seed line and the last
// state line, and the file's time as the game's date. The game writes nothing for this; a
// player's table of games is read from the logs it keeps anyway.
struct KeptGame {
    enum class Kind {
        // No such file: the game has not kept that many logs yet.
        Missing,
        // Not a log of this game (its first line is no seed line), or not readable.
        Foreign,
        // A log of this game that stops before its end (a game killed, a log cut).
        Unfinished,
        // Its last state line is the game's end.
        Ended,
    };

    // The log's file name in its folder ("dungeon.log.3").
    std::string name;
    Kind kind = Kind::Missing;
    std::time_t date = 0;
    unsigned seed = 0;
    // How an ended game ended.
    std::optional<GameEnd::How> how;
    // Of the last state line, ended or not.
    PartyState party;
    bool hasState = false;

    // Reads `folder`/`name`; a log larger than any game writes is read no further than that.
    static KeptGame read(const std::string& folder, const std::string& name);
    // The better result of two ended games: more steps, then more gold.
    bool isBetterThan(const KeptGame& other) const;
};
