#pragma once

#include "battle/SpaceBarPhase.h"

class Adventurer;
class Monster;

// One monster, drawn at random, strikes the party member it rates highest: an unhurt member
// first, in party order; among the wounded, the one with the most attack and health left.
class MonsterAttackPhase : public SpaceBarPhase {
public:
    explicit MonsterAttackPhase(Battle* battle);

    std::string getMessage() override;
    BattlePhase* getNext() override;

    Monster* getAttacker() const { return attacker; }
    Adventurer* getTarget() const { return target; }
    int getAttackDamage() const { return attackDamage; }

    // The target score: (attack / 100) / (1 - health / max health) in single precision,
    // -1 for a dead member.
    static float targetScore(const Adventurer& member);

private:
    Monster* attacker = nullptr;
    Adventurer* target = nullptr;
    int attackDamage = 0;
};
