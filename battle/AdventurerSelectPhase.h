#pragma once

#include "battle/BattlePhase.h"

class Adventurer;

// The player picks the attacker: key 1 the first member, 2 the second, and so on.
class AdventurerSelectPhase : public BattlePhase {
public:
    explicit AdventurerSelectPhase(Battle* battle) : BattlePhase(battle) {}

    int eventHandler(const engine::Event* event) override;
    std::string getMessage() override { return "Who is going to attack?"; }
    BattlePhase* getNext() override;
    Adventurer* getSelected() const { return selected; }
    // Waits for a member's number; moves on at the step after it.
    int getFramesUnchanged() const override {
        return selected != nullptr ? 0 : engine::Object::NO_LIMIT;
    }
    std::string getKeyHint() const override;

private:
    Adventurer* selected = nullptr;
};
