/*
 * Settles which monster is attacked. The first one is preset, so the phase can move on at its
 * first step without a key, and building the next phase strikes the blow.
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
    int index = static_cast<const EventKeyboard*>(event)->getKey() - '1';
    // Key '2' gives index 1; a key past the last monster leaves the current target in place.
    if (index < 0 || static_cast<unsigned>(index) >= getBattle()->getMonsterCount()) {
        return 0;
    }
    target = getBattle()->getMonster(index);
    return 1;
}

BattlePhase* TargetSelectPhase::getNext() {
    if (target == nullptr) {
        return nullptr;
    }
    return new AdventurerAttackPhase(adventurer, target, getBattle());
}
