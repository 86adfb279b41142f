#pragma once

#include "battle/SpaceBarPhase.h"

class Adventurer;

// The whole party is dead: the last to fall is named until the space bar ends the battle
// with "Died".
class BattleLosePhase : public SpaceBarPhase {
public:
    BattleLosePhase(Battle* battle, Adventurer* adventurer)
        : SpaceBarPhase(battle), adventurer(adventurer) {}

    std::string getMessage() override;
    BattlePhase* getNext() override { return nullptr; }
    bool endBattle(std::string* reason, std::string* info) override;

private:
    Adventurer* adventurer;
};
