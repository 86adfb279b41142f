#pragma once

#include "battle/BattlePhase.h"

class Adventurer;
class Monster;

// Fixes the monster attacked: the battle's first unless a number key picks another before
// the next step.
class TargetSelectPhase : public BattlePhase {
public:
    TargetSelectPhase(Adventurer* adventurer, Battle* battle);

    int eventHandler(const engine::Event* event) override;
    std::string getMessage() override { return "Who are they attacking?"; }
    BattlePhase* getNext() override;
    Monster* getTarget() const { return target; }
    // With a target (the first monster unless one is chosen) it moves on at the next step.
    int getFramesUnchanged() const override {
        return target != nullptr ? 0 : engine::Object::NO_LIMIT;
    }

private:
    Adventurer* adventurer;
    Monster* target;
};
