#pragma once

#include "creatures/Creature.h"

#include <string>

// A member of the party. The higher its magic, the rarer the mishap of hurting itself when it
// attacks (a chance of 1 in magic + 1).
class Adventurer : public Creature {
public:
    Adventurer(const std::string& name, int health, int attack, int magic,
               const std::string& description);

    int getMagic() const { return magic; }
    void setMagic(int newMagic) { magic = newMagic; }

    int doAttack() override;
    void damage(int amount) override;
    int getFramesUnchanged() const override { return ownPromise<Adventurer>(NO_LIMIT); }

private:
    int magic = 0;
};
