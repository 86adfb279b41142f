/*
 * Chooses the wording from the target's state, so the damage must be applied before the call; a
 * kill leaves the figure out.
 */
#include "battle/AttackMessage.h"

#include "creatures/Creature.h"

std::string attackMessage(const Creature& attacker, const Creature& target, int damage) {
    if (target.isDead()) {
        return attacker.getName() + std::string(KILLED_WORDS) + target.getName();
    }
    return attacker.getName() + std::string(DAMAGE_VERB) + std::to_string(damage) +
           std::string(DAMAGE_WORDS) + target.getName();
}
