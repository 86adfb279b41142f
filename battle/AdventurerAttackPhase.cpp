/*
 * Settles one blow by a party member against one monster. The constructor deals the damage at
 * once, so getMessage and getNext both read the state the blow left behind.
 */
#include "battle/AdventurerAttackPhase.h"

#include "battle/AdventurerSelectPhase.h"
#include "battle/AttackMessage.h"
#include "battle/Battle.h"
#include "battle/BattleWinPhase.h"
#include "battle/MonsterAttackPhase.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"

AdventurerAttackPhase::AdventurerAttackPhase(Adventurer* adventurer, Monster* monster,
                                             Battle* battle)
    : SpaceBarPhase(battle), adventurer(adventurer), monster(monster) {
    // A dead attacker deals nothing and attackDamage stays 0; the player then chooses again
    // without a monsters' turn.
    if (!adventurer->isDead()) {
        attackDamage = adventurer->doAttack();
        monster->damage(attackDamage);
    }
}

std::string AdventurerAttackPhase::getMessage() {
    if (adventurer->isDead()) {
        return adventurer->getName() + " cannot attack because he is dead";
    }
    return attackMessage(*adventurer, *monster, attackDamage);
}

BattlePhase* AdventurerAttackPhase::getNext() {
    if (!isDone()) {
        return nullptr;
    }
    if (adventurer->isDead()) {
        return new AdventurerSelectPhase(getBattle());
    }
    // The monster is removed only now because getMessage reads its name on every step until the
    // space bar. The count below relies on this removal.
    if (monster->isDead()) {
        getBattle()->removeMonster(monster);
    }
    if (getBattle()->getMonsterCount() == 0) {
        return new BattleWinPhase(getBattle());
    }
    return new MonsterAttackPhase(getBattle());
}
