#pragma once

#include "engine/objects/SpriteObject.h"

#include <string>

// A fighter: an adventurer of the party or a monster. A blow is rolled by the attacker's
// doAttack and taken by the target's damage.
class Creature : public engine::SpriteObject {
public:
    explicit Creature(bool addToWorld);

    const std::string& getName() const { return name; }
    void setName(std::string newName) { name = std::move(newName); }
    const std::string& getDesc() const { return description; }
    void setDesc(std::string newDescription) { description = std::move(newDescription); }

    int getHealth() const { return health; }
    // Stored as given: no clamping to 0 or to the max health.
    void setHealth(int newHealth) { health = newHealth; }
    int getMaxHealth() const { return maxHealth; }
    void setMaxHealth(int newMaxHealth) { maxHealth = newMaxHealth; }
    int getAttack() const { return attack; }
    void setAttack(int newAttack) { attack = newAttack; }

    bool isDead() const { return health <= 0; }

    // One blow: attack / 2 to attack, never below 1.
    virtual int doAttack();
    // Takes the blow; health never goes below 0.
    virtual void damage(int amount);
    // None: only blows change it, struck by the battle, which answers for them.
    int getFramesUnchanged() const override { return ownPromise<Creature>(NO_LIMIT); }

private:
    int health = 1;
    int maxHealth = 1;
    int attack = 1;
    std::string name = "Error";
    std::string description = "A confusing, blurry creature with no real definition.";
};
