/*
 * Picks a cause and a living member at random, shows the name followed by the cause, and deals the
 * victim damage equal to its whole health.
 */
#include "dungeon/PartyDeathEvent.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"

#include <array>

const std::string& PartyDeathEvent::causeText(int k) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<std::string, 9> causes = {
        " was impaled by a spike trap.",
        " fell down a bottomless pit.",
        " contracted magical dysentery and died.",
        " was eaten by a grue.",
        " stepped on one too many arrow traps.",
        " got lost in the dungeon.",
        " decided adventuring was too dangerous, and decided to retire and start a family.",
        " has joined the forces of evil.",
        " can't even.",
    };
    // Clamping keeps the index inside the table: k = 3 reads index 2, and k = 12 reads the last
    // entry.
    return causes[static_cast<size_t>(engine::Math::clamp(k, 1, 9) - 1)];
}

void PartyDeathEvent::start() {
    DungeonEvent::start();
    const std::string& cause = causeText(engine::Math::randomRange(1, 10));
    PartyManager& party = PartyManager::getInstance();
    // Nobody alive means nobody to lose: the walk never starts an event then, and an
    // endless draw is no answer either.
    int position = party.drawLivingPosition();
    if (position < 0) {
        setViewString("");
        return;
    }
    Adventurer* victim = party.getPartyMember(position);
    setViewString(victim->getName() + cause);
    victim->damage(victim->getHealth());
}
