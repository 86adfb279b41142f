#pragma once

#include "record/KeptGame.h"

#include <string>
#include <vector>

// The games whose logs the game keeps in one folder: dungeon.log, the latest, then
// dungeon.log.1 to dungeon.log.5, older and older.
class KeptGames {
public:
    // Every kept log of `folder` that is there, newest first; none missing among them.
    static KeptGames inFolder(const std::string& folder);

    const std::vector<KeptGame>& getGames() const { return games; }
    // The games that ended, newest first.
    std::vector<const KeptGame*> ended() const;
    // The best of the ended games (the newest of equals); null when none ended.
    const KeptGame* best() const;
    // 1 for the best, 2 for the next ...; 0 when `game` did not end. Equals share a place.
    int placeOf(const KeptGame& game) const;

private:
    std::vector<KeptGame> games;
};
