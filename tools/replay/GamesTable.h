#pragma once

#include "record/KeptGames.h"

#include <string>

// dungeon-replay --list: the games of one folder's kept logs as a table, the best result on
// the first row (most steps, then most gold), then the others newest first; a log that is no
// log of this game is named under the table and left out of it.
struct GamesTable {
    static std::string of(const KeptGames& games, const std::string& folder);
};
