/*
 * Rolls a fighter's blow and takes blows off its health, held at 0.
 */
#include "creatures/Creature.h"

#include "engine/core/Math.h"

using engine::Math;

Creature::Creature(bool addToWorld) : engine::SpriteObject(addToWorld) {
    setType("Creature");
}

int Creature::doAttack() {
    int roll = Math::randomRange(attack / 2, attack + 1);
    // Attack 1 rolls 0 or 1; the clamp lifts the 0 to 1.
    return Math::clamp(roll, 1, attack);
}

void Creature::damage(int amount) {
    health -= amount;
    if (health <= 0) {
        health = 0;
    }
}
