/*
 * Builds a party member, already in the world, and adds to the common blow a chance that the
 * attacker hurts itself.
 */
#include "creatures/Adventurer.h"

#include "engine/core/Math.h"

Adventurer::Adventurer(const std::string& name, int health, int attack, int magic,
                       const std::string& description)
    : Creature(true), magic(magic) {
    setType("Adventurer");
    setName(name);
    setHealth(health);
    setMaxHealth(health);
    setAttack(attack);
    setDesc(description);
}

int Adventurer::doAttack() {
    int blow = Creature::doAttack();
    // The upper bound is exclusive: magic 100 draws from 0 to 100. The loss is a tenth rounded
    // down, so health below 10 loses nothing.
    if (engine::Math::randomRange(0, magic + 1) == 0) {
        damage(getHealth() / 10);
    }
    return blow;
}

void Adventurer::damage(int amount) {
    Creature::damage(amount);
}
