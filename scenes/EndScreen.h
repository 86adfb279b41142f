#pragma once

#include "scenes/Scene.h"

#include <string>

// A last screen of the game: one line in the middle, and the space bar ends the program.
class EndScreen : public Scene {
public:
    explicit EndScreen(const std::string& message);
    // The space bar ends the process with status 0; everything else gives 0.
    int eventHandler(const engine::Event* event) override;
    std::string getKeyHint() const override { return "space leave"; }
    bool asksBeforeLeaving() const override { return false; }
    // None: its line stays until the space bar ends the game.
    int getFramesUnchanged() const override { return ownPromise<EndScreen>(NO_LIMIT); }
};
