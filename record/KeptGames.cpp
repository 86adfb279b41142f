/*
 * Reads the logs of one folder into a list once, newest first, and ranks the ended ones through
 * pointers into that list.
 */
#include "record/KeptGames.h"

#include "engine/core/LogManager.h"

KeptGames KeptGames::inFolder(const std::string& folder) {
    KeptGames kept;
    for (int generation = 0; generation <= engine::LogManager::KEPT_GAMES; ++generation) {
        const std::string name =
            engine::DEFAULT_LOG_FILE + (generation == 0 ? "" : "." + std::to_string(generation));
        KeptGame game = KeptGame::read(folder, name);
        // A gap in the numbering does not end the search, and foreign or unfinished logs stay in
        // the list.
        if (game.kind != KeptGame::Kind::Missing) {
            kept.games.push_back(std::move(game));
        }
    }
    return kept;
}

// The pointers hold only as long as this object and its list do.
std::vector<const KeptGame*> KeptGames::ended() const {
    std::vector<const KeptGame*> found;
    for (const KeptGame& game : games) {
        if (game.kind == KeptGame::Kind::Ended) {
            found.push_back(&game);
        }
    }
    return found;
}

const KeptGame* KeptGames::best() const {
    const KeptGame* found = nullptr;
    for (const KeptGame* game : ended()) {
        if (found == nullptr || game->isBetterThan(*found)) {
            found = game;
        }
    }
    return found;
}

int KeptGames::placeOf(const KeptGame& game) const {
    if (game.kind != KeptGame::Kind::Ended) {
        return 0;
    }
    // One more than the number of better games: two equal leaders are both 1, the next is 3.
    int place = 1;
    for (const KeptGame* other : ended()) {
        place += other->isBetterThan(game) ? 1 : 0;
    }
    return place;
}
