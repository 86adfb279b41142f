#pragma once

#include "battle/BattlePhase.h"

// A phase that waits for the space bar before it moves on.
class SpaceBarPhase : public BattlePhase {
public:
    using BattlePhase::BattlePhase;

    // The space bar marks the phase done (1); everything else gives 0.
    int eventHandler(const engine::Event* event) override;
    bool isDone() const { return done; }
    // Waits for the space bar; moves on at the step after it.
    int getFramesUnchanged() const override { return done ? 0 : engine::Object::NO_LIMIT; }
    std::string getKeyHint() const override { return "space continue"; }

private:
    bool done = false;
};
