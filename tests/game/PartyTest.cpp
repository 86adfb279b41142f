/*
 * Checks how the party is formed, searched, wiped out and shut down, and how its gold is counted
 * and announced. The party manager is a singleton shared by all the tests, so each one builds a
 * GameScreen first and relies on it for a fresh party of four with no gold. Members are then
 * reached by position or name and changed through their pointers, and the manager is asked what it
 * makes of the result. A listener placed in the world records the view events that a change of
 * gold sends out.
 */
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "engine/core/GameManager.h"
#include "engine/events/EventView.h"
#include "support/GameScreen.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The health given here is also the expected maximum health.
struct Founder {
    std::string name;
    std::string description;
    int health;
    int attack;
    int magic;
};

// The index is the member's position in the party. Health, attack and magic add up to 300 for each
// founder, for example 150 + 50 + 100 for the Cleric.
const Founder founders[] = {
    {"Paladin", "A mighty paladin", 100, 100, 100},
    {"Cleric", "A worldly cleric", 150, 50, 100},
    {"Wizard", "A wise wizard", 50, 100, 150},
    {"Rogue", "A sneaky rogue", 100, 50, 150},
};

// A world object that keeps every view event it hears.
class ViewListener : public engine::Object {
public:
    // Holds copies of the event's values, so the test can check them after the handler has
    // returned.
    struct Heard {
        std::string tag;
        int value;
        bool delta;
    };

    int eventHandler(const engine::Event* event) override {
        // The type has to be checked before the cast below, because static_cast does not verify
        // that the event really is a view event.
        if (event->getType() != engine::VIEW_EVENT) {
            return 0;
        }
        const auto* view = static_cast<const engine::EventView*>(event);
        heard.push_back({view->getTag(), view->getValue(), view->getDelta()});
        return 1;
    }

    std::vector<Heard> heard;
};

} // namespace

TEST(Party, FormedWithFourFixedFounders) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    // Gold and a wound are added first, so that startUp has something to reset: the gold must
    // return to 0 and the Paladin to 100 health.
    party.addTreasure(40);
    party.getPartyMember(0)->damage(30);
    ASSERT_EQ(party.startUp(), 0);

    ASSERT_EQ(party.getPartySize(), 4u);
    EXPECT_EQ(party.getTreasure(), 0);
    for (int position = 0; position < 4; ++position) {
        const Founder& founder = founders[position];
        SCOPED_TRACE(founder.name);
        const Adventurer* member = party.getPartyMember(position);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->getName(), founder.name);
        EXPECT_EQ(member->getDesc(), founder.description);
        EXPECT_EQ(member->getHealth(), founder.health);
        EXPECT_EQ(member->getMaxHealth(), founder.health);
        EXPECT_EQ(member->getAttack(), founder.attack);
        EXPECT_EQ(member->getMagic(), founder.magic);
        EXPECT_EQ(party.getPartyMember(founder.name), member);
    }
}

TEST(Party, MembersFoundByPositionAndExactName) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    // Positions run from 0 to 3, so 4 is the first one past the end. Positions outside the range
    // give null.
    EXPECT_EQ(party.getPartyMember(4), nullptr);
    EXPECT_EQ(party.getPartyMember(-1), nullptr);
    EXPECT_EQ(party.getPartyMember("Paladin"), party.getPartyMember(0));
    EXPECT_EQ(party.getPartyMember("paladin"), nullptr);
    EXPECT_EQ(party.getPartyMember("Paladin "), nullptr);
    EXPECT_EQ(party.getPartyMember("Bard"), nullptr);
    EXPECT_EQ(party.getPartyMember(""), nullptr);
}

TEST(Party, DeadMemberKeepsItsPlace) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    Adventurer* cleric = party.getPartyMember(1);
    // Far more than the Cleric's 150 health, yet the health stops at 0 instead of going negative.
    cleric->damage(9000);

    EXPECT_EQ(party.getPartySize(), 4u);
    EXPECT_EQ(party.getPartyMember(1), cleric);
    EXPECT_EQ(cleric->getHealth(), 0);
    EXPECT_EQ(party.getPartyMember("Cleric"), cleric);
    EXPECT_EQ(party.getPartyMember(2)->getName(), "Wizard");
    EXPECT_FALSE(party.isTotalPartyKill());
}

TEST(Party, TotalPartyKillOnlyWhenNobodyLives) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    for (int survivor = 0; survivor < 4; ++survivor) {
        SCOPED_TRACE("survivor at " + std::to_string(survivor));
        // Forms a new party each round, because the round before left all four members dead.
        party.startUp();
        for (int position = 0; position < 4; ++position) {
            if (position != survivor) {
                party.getPartyMember(position)->damage(9000);
            }
        }
        Adventurer* last = party.getPartyMember(survivor);
        // With a single point left, the damage of 1 below is exactly what turns a living party
        // into a dead one.
        last->setHealth(1);
        EXPECT_FALSE(party.isTotalPartyKill());
        last->damage(1);
        EXPECT_TRUE(party.isTotalPartyKill());
    }
}

TEST(Party, EmptyPartyCountsAsWipedOut) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    while (party.getPartySize() > 0) {
        // Always removes the member at position 0. The loop ends only because each removal shrinks
        // the party.
        party.removePartyMember(party.getPartyMember(0));
    }
    EXPECT_TRUE(party.isTotalPartyKill());
}

// The world owns the members: after shutDown the party holds none of them, so nothing can reach
// them once the world has deleted them (ASan in the sanitize build).
TEST(Party, ShutDownForgetsTheMembersTheWorldDeletes) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(12);
    // The party lets go of its members before the game manager shuts down, so it never holds
    // pointers to deleted objects.
    party.shutDown();
    engine::GameManager::getInstance().shutDown();

    EXPECT_EQ(party.getPartySize(), 0u);
    EXPECT_EQ(party.getPartyMember(0), nullptr);
    EXPECT_EQ(party.getPartyMember("Paladin"), nullptr);
    EXPECT_TRUE(party.isTotalPartyKill());
    // Shutting down keeps the gold; it is startUp that sets it back to 0.
    EXPECT_EQ(party.getTreasure(), 12);
}

TEST(PartyGold, GoldHasNoFloor) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(10);
    party.addTreasure(-30);
    EXPECT_EQ(party.getTreasure(), -20);
    party.addTreasure(-30);
    EXPECT_EQ(party.getTreasure(), -50);
}

// However much is added or taken, the gold stays at the ends of the int range (the sanitize
// build would report an overflow).
TEST(PartyGold, GoldSaturatesAtTheEndsOfTheIntRange) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(INT_MAX);
    party.addTreasure(INT_MAX);
    EXPECT_EQ(party.getTreasure(), INT_MAX);
    // Gold held at the limit is still an ordinary amount: taking 1 leaves INT_MAX - 1.
    party.addTreasure(-1);
    EXPECT_EQ(party.getTreasure(), INT_MAX - 1);
    party.setTreasure(0);
    // From 0 this lands exactly on the lower end; only the further -100 has to be held back.
    party.addTreasure(INT_MIN);
    party.addTreasure(-100);
    EXPECT_EQ(party.getTreasure(), INT_MIN);
}

TEST(PartyGold, SetTreasureAnnouncesTheNewAmountOnce) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(7);
    // Created after the first 7 gold, so it hears only what follows.
    auto* listener = new ViewListener();

    party.setTreasure(25);

    EXPECT_EQ(party.getTreasure(), 25);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].tag, "Gold");
    EXPECT_EQ(listener->heard[0].value, 25);
    // Not a delta: 25 is the new amount itself, whereas the change from 7 would have been 18.
    EXPECT_FALSE(listener->heard[0].delta);

    // addTreasure sends no view event, so the count of heard events stays at one.
    party.addTreasure(5);
    EXPECT_EQ(listener->heard.size(), 1u);
}
