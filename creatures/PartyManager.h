#pragma once

#include "engine/containers/ObjectList.h"
#include "engine/core/Manager.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

class Adventurer;

// A founding member of the party, as every game starts it.
struct Recruit {
    std::string_view name;
    std::string_view description;
    int health;
    int attack;
    int magic;
};

inline constexpr std::array<Recruit, 4> FOUNDERS = {{
    {"Paladin", "A mighty paladin", 100, 100, 100},
    {"Cleric", "A worldly cleric", 150, 50, 100},
    {"Wizard", "A wise wizard", 50, 100, 150},
    {"Rogue", "A sneaky rogue", 100, 50, 150},
}};

// The largest of the founders' names, blows and health, which the screen's texts make room for.
constexpr int longestFounderName() {
    size_t longest = 0;
    for (const Recruit& recruit : FOUNDERS) {
        longest = std::max(longest, recruit.name.size());
    }
    return static_cast<int>(longest);
}
constexpr int strongestFounderAttack() {
    int strongest = 0;
    for (const Recruit& recruit : FOUNDERS) {
        strongest = std::max(strongest, recruit.attack);
    }
    return strongest;
}
constexpr int largestFounderHealth() {
    int largest = 0;
    for (const Recruit& recruit : FOUNDERS) {
        largest = std::max(largest, recruit.health);
    }
    return largest;
}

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
