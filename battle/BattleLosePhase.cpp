/*
 * Names the fallen member, and once the space bar is pressed gives that name as the info; until
 * then both strings stay untouched.
 */
#include "battle/BattleLosePhase.h"

#include "creatures/Adventurer.h"

std::string BattleLosePhase::getMessage() {
    return adventurer->getName() + " has died.";
}

bool BattleLosePhase::endBattle(std::string* reason, std::string* info) {
    if (!isDone()) {
        return false;
    }
    *reason = "Died";
    *info = adventurer->getName();
    return true;
}
