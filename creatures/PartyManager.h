#pragma once

#include "engine/containers/ObjectList.h"
#include "engine/core/Manager.h"

#include <string>

class Adventurer;

// The party of four adventurers and its gold. Members keep their positions for the whole
// game: a dead member stays in place with health 0. Gold is a signed count that may go below 0.
class PartyManager : public engine::Manager {
public:
    static PartyManager& getInstance();

    // Forms a new party of four at 0 gold. Members of an earlier party are dropped from the
    // list, not deleted: they belong to the world.
    int startUp() override;
    // Forgets the members (the world deletes them); the gold stays as it is.
    void shutDown() override;

    int getTreasure() const { return treasure; }
    // Adds the amount (a negative one takes gold away). The sum saturates at the ends of the
    // int range instead of overflowing.
    void addTreasure(int amount);
    // Sets the gold and announces it with a view event tagged "Gold".
    void setTreasure(int amount);

    engine::ObjectList& getParty() { return party; }
    unsigned getPartySize() const { return static_cast<unsigned>(party.getCount()); }
    // Null for a position the party does not hold.
    Adventurer* getPartyMember(int position) const;
    // The first member with exactly this name, or null.
    Adventurer* getPartyMember(const std::string& name) const;
    void removePartyMember(Adventurer* member);
    // True when no member is alive; an empty party counts as wiped out.
    bool isTotalPartyKill() const;
    // Draws positions at random until it meets a living member, each living member equally
    // likely; -1, drawing nothing, when nobody is alive.
    int drawLivingPosition() const;

private:
    PartyManager();

    int treasure = 0;
    engine::ObjectList party;
};
