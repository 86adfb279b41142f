/*
 * Keeps the one party and its gold for scenes, battles and rewards to share. startUp must run
 * before members are asked for, and it may run again for each new game, since it replaces the list
 * and resets the gold. Members are held as plain world objects and cast back to Adventurer on the
 * way out.
 */
#include "creatures/PartyManager.h"

#include "creatures/Adventurer.h"
#include "engine/containers/ObjectListIterator.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventView.h"

#include <algorithm>
#include <climits>

PartyManager::PartyManager() {
    setType("PartyManager");
}

PartyManager& PartyManager::getInstance() {
    // Never destroyed, like every manager: objects may still use it while the program exits.
    static PartyManager* instance = new PartyManager();
    return *instance;
}

int PartyManager::startUp() {
    party = engine::ObjectList(4);
    treasure = 0;
    for (const Recruit& recruit : FOUNDERS) {
        // The list only points at the member; the Adventurer constructor puts it in the world,
        // which owns it.
        party.add(new Adventurer(std::string(recruit.name), recruit.health, recruit.attack,
                                 recruit.magic, std::string(recruit.description)));
    }
    return engine::Manager::startUp();
}

void PartyManager::shutDown() {
    party.clear();
    engine::Manager::shutDown();
}

void PartyManager::addTreasure(int amount) {
    // Rewards are bounded at load, but a long enough game could still add up past the int
    // range: the sum is formed wide and held at the nearest end.
    const long long sum = static_cast<long long>(treasure) + amount;
    treasure = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Unlike addTreasure, which changes the number silently, this also sends an event to the world's
// objects.
void PartyManager::setTreasure(int amount) {
    treasure = amount;
    engine::EventView announcement("Gold", amount, false);
    engine::WorldManager::getInstance().onEvent(&announcement);
}

Adventurer* PartyManager::getPartyMember(int position) const {
    // The cast gives null for a null entry, so callers test the result before using it.
    return dynamic_cast<Adventurer*>(party[position]);
}

Adventurer* PartyManager::getPartyMember(const std::string& name) const {
    engine::ObjectListIterator it(&party);
    for (it.first(); !it.isDone(); it.next()) {
        auto* member = dynamic_cast<Adventurer*>(it.getCurrent());
        if (member != nullptr && member->getName() == name) {
            return member;
        }
    }
    return nullptr;
}

void PartyManager::removePartyMember(Adventurer* member) {
    party.remove(member);
}

// Stops at the first living member; entries that are null count as not alive.
bool PartyManager::isTotalPartyKill() const {
    for (int position = 0; position < party.getCount(); ++position) {
        Adventurer* member = getPartyMember(position);
        if (member != nullptr && !member->isDead()) {
            return false;
        }
    }
    return true;
}

int PartyManager::drawLivingPosition() const {
    // This check must come first: with nobody alive the loop below would never end.
    if (isTotalPartyKill()) {
        return -1;
    }
    while (true) {
        // Dead members keep their positions, so a draw may hit one and is repeated. With only
        // position 2 alive, draws of 0, 1 and 3 are thrown away until a 2 comes.
        int position = engine::Math::randomRange(0, party.getCount());
        Adventurer* member = getPartyMember(position);
        if (member != nullptr && !member->isDead()) {
            return position;
        }
    }
}
