#pragma once

#include "battle/SpaceBarPhase.h"

// Every monster is dead: "You win!" until the space bar ends the battle with "Win".
class BattleWinPhase : public SpaceBarPhase {
public:
    explicit BattleWinPhase(Battle* battle) : SpaceBarPhase(battle) {}

    std::string getMessage() override { return "You win!"; }
    BattlePhase* getNext() override { return nullptr; }
    bool endBattle(std::string* reason, std::string* info) override;
};
