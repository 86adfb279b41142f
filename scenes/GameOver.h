#pragma once

#include "scenes/EndScreen.h"

// Shown when the whole party is dead; it replaces the dungeon walk.
class GameOver : public EndScreen {
public:
    GameOver() : EndScreen("Game over.") { setType("GameOver"); }
    int getFramesUnchanged() const override { return ownPromise<GameOver>(NO_LIMIT); }
};
