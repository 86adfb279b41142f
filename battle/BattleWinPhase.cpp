/*
 * Leaves both strings untouched until the space bar marks it done.
 */
#include "battle/BattleWinPhase.h"

bool BattleWinPhase::endBattle(std::string* reason, std::string* info) {
    if (!isDone()) {
        return false;
    }
    *reason = "Win";
    *info = "";
    return true;
}
