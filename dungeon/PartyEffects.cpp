/*
 * Changes the health of one member or of the whole party. The party-wide effects hand a small
 * function to one shared loop, which skips positions without a member.
 */
#include "dungeon/PartyEffects.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"

namespace PartyEffects {

namespace {
template <typename Change> void forEachMember(Change change) {
    PartyManager& party = PartyManager::getInstance();
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        if (Adventurer* member = party.getPartyMember(static_cast<int>(i))) {
            change(*member);
        }
    }
}
} // namespace

void kill(Adventurer& member) {
    member.damage(9000);
}

void scale(Adventurer& member, double factor) {
    // The cast drops the fraction: 15 times 0.5 leaves 7, and 1 times 0.75 leaves 0.
    member.setHealth(static_cast<int>(member.getHealth() * factor));
}

void heal(double fraction) {
    forEachMember([fraction](Adventurer& member) {
        // Without this check, a share of max health would revive the dead.
        if (member.getHealth() == 0) {
            return;
        }
        int healed = static_cast<int>(member.getHealth() + member.getMaxHealth() * fraction);
        member.setHealth(healed <= member.getMaxHealth() ? healed : member.getMaxHealth());
    });
}

void moraleLoss() {
    forEachMember([](Adventurer& member) {
        int lowered = static_cast<int>(member.getHealth() - member.getMaxHealth() * 0.15);
        // With a maximum of 100, health 20 drops to 5, while health 10 stays at 10.
        if (lowered > 0) {
            member.setHealth(lowered);
        }
    });
}

} // namespace PartyEffects
