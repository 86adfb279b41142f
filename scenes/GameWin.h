#pragma once

#include "scenes/EndScreen.h"

// Shown at the last step of the walk, over the dungeon scene.
class GameWin : public EndScreen {
public:
    GameWin() : EndScreen("You won!") { setType("GameWin"); }
    int getFramesUnchanged() const override { return ownPromise<GameWin>(NO_LIMIT); }
};
