#pragma once

#include "creatures/Creature.h"

#include <string>

// An enemy. A killing blow pays its reward into the party's gold. It draws its sprite, its
// health two rows above, and its name and description at the top of the screen.
class Monster : public Creature {
public:
    Monster(const std::string& name, int health, int attack, int reward,
            const std::string& description);

    int getReward() const { return reward; }
    void setReward(int newReward) { reward = newReward; }

    void damage(int amount) override;
    void draw() override;
    int getFramesUnchanged() const override { return ownPromise<Monster>(NO_LIMIT); }

private:
    int reward = 0;
};
