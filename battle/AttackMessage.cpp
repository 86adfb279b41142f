#include "battle/AttackMessage.h"

#include "creatures/Creature.h"

std::string attackMessage(const Creature& attacker, const Creature& target, int damage) {
    if (target.isDead()) {
        return attacker.getName() + " killed " + target.getName();
    }
    return attacker.getName() + " did " + std::to_string(damage) + " points of damage to " +
           target.getName();
}
