/*
 * Carries the chosen attacker and a preset target from construction through an optional number key
 * to the attack phase.
 */
#include "battle/TargetSelectPhase.h"

#include "battle/AdventurerAttackPhase.h"
#include "battle/Battle.h"
#include "engine/events/EventKeyboard.h"

using namespace engine;

TargetSelectPhase::TargetSelectPhase(Adventurer* adventurer, Battle* battle)
    : BattlePhase(battle), adventurer(adventurer), target(battle->getMonster(0)) {}

int TargetSelectPhase::eventHandler(const Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    // As in the adventurer's choice: the key is compared before '1' is taken from it.
    const int key = static_cast<const EventKeyboard*>(event)->getKey();
    // With two monsters, '2' gives index 1 and passes; '3' gives 2 and is refused, keeping the
    // earlier target.
    if (key < '1' || static_cast<unsigned>(key - '1') >= getBattle()->getMonsterCount()) {
        return 0;
    }
    target = getBattle()->getMonster(key - '1');
    return 1;
}

BattlePhase* TargetSelectPhase::getNext() {
    if (target == nullptr) {
        return nullptr;
    }
    // Constructing this phase already strikes the blow, so a second call would strike again.
    return new AdventurerAttackPhase(adventurer, target, getBattle());
}
