#pragma once

#include "battle/SpaceBarPhase.h"

class Adventurer;
class Monster;

// The player's strike, made when the phase is created. After the space bar: choose again if
// the attacker was dead, win if no monster is left, otherwise the monsters strike back.
class AdventurerAttackPhase : public SpaceBarPhase {
public:
    AdventurerAttackPhase(Adventurer* adventurer, Monster* monster, Battle* battle);

    std::string getMessage() override;
    BattlePhase* getNext() override;
    int getAttackDamage() const { return attackDamage; }

private:
    int attackDamage = 0;
    Adventurer* adventurer;
    Monster* monster;
};
