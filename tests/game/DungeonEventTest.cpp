/*
 * Takes dungeon events through start(), the space bar and finish(), and checks what they put on
 * the message line and do to the party. The rolls an event will draw are queued with
 * Math::scriptRanges() before start(), in the order the event asks for them, and scriptedLeft()
 * then shows whether it used them up. The party is a singleton shared by the cases of a test, so a
 * case that kills a member must set the party up again before the next one.
 */
#include "dungeon/DungeonEvent.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/GoldFoundEvent.h"
#include "dungeon/PartyDeathEvent.h"
#include "engine/core/Math.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <string>

using engine::Math;

namespace {

// The text as the message line shows it, centred on the middle column of 80.
std::string onMessageLine(const std::string& text) {
    // "You found gold" has 14 characters, so it gets 40 - 7 = 33 spaces. The subtraction is
    // unsigned, so the text may have 81 characters at most.
    return std::string(40 - text.size() / 2, ' ') + text;
}

} // namespace

// One object goes through the whole cycle and begins again. start() clears the done mark, while
// finish() leaves it set.
TEST(DungeonEventCycle, StartDoneFinish) {
    GameScreen screen;
    auto* event = new DungeonEvent(0.5f);
    event->setViewString("Something stirs");
    screen.runFrames(1);
    EXPECT_FALSE(event->isActive());
    EXPECT_FALSE(event->isDone());
    EXPECT_EQ(screen.row(2), "");
    EXPECT_FLOAT_EQ(event->getProbability(), 0.5f);

    // A space bar before the start does not count.
    screen.press(' ');
    event->start();
    EXPECT_FALSE(event->isDone());
    screen.runFrames(1);
    EXPECT_EQ(screen.row(2), onMessageLine("Something stirs"));

    screen.press('x');
    screen.press('1');
    EXPECT_FALSE(event->isDone());

    // Handed straight to the handler so that its return value shows: 0 for an event it ignores, 1
    // for the space bar it takes.
    const engine::EventKeyboard other('x');
    const engine::EventStep step;
    EXPECT_EQ(event->eventHandler(&other), 0);
    EXPECT_EQ(event->eventHandler(&step), 0);
    const engine::EventKeyboard space(' ');
    EXPECT_EQ(event->eventHandler(&space), 1);
    EXPECT_TRUE(event->isDone());

    event->finish();
    screen.runFrames(1);
    EXPECT_FALSE(event->isActive());
    EXPECT_TRUE(event->isDone());
    EXPECT_EQ(screen.row(2), "");

    event->start();
    EXPECT_FALSE(event->isDone());
}

// The key goes through the keyboard here instead of a direct handler call. It marks the event done
// but leaves it active, since ending it takes a call of finish().
TEST(DungeonEventCycle, SpaceBarFromTheKeyboardMakesItDone) {
    GameScreen screen;
    auto* event = new DungeonEvent(0.5f);
    event->start();
    screen.runFrames(3);
    EXPECT_FALSE(event->isDone());
    screen.press(' ');
    EXPECT_TRUE(event->isDone());
    EXPECT_TRUE(event->isActive());
}

TEST(GoldFound, AddsTheSumOfThreeRolls) {
    struct Case {
        int a, b, c;
        int sum;
    };
    const Case cases[] = {{1, 1, 1, 3}, {19, 19, 19, 57}, {4, 10, 7, 21}};
    GameScreen screen;
    auto* gold = new GoldFoundEvent();
    EXPECT_FLOAT_EQ(gold->getProbability(), 0.3f);
    PartyManager& party = PartyManager::getInstance();
    // Starting from a debt shows that gold is added to the treasure and not written over it: -5 +
    // 3 = -2, then 55, then 76.
    party.addTreasure(-5);
    int expected = -5;
    for (const Case& c : cases) {
        SCOPED_TRACE("sum " + std::to_string(c.sum));
        Math::scriptRanges({c.a, c.b, c.c});
        gold->start();
        expected += c.sum;
        EXPECT_EQ(gold->getAmount(), c.sum);
        EXPECT_EQ(party.getTreasure(), expected);
        EXPECT_EQ(Math::scriptedLeft(), 0);
        screen.runFrames(1);
        EXPECT_EQ(screen.row(2), onMessageLine("You found gold"));
        gold->finish();
    }
}

TEST(PartyDeath, NameFollowedByTheCause) {
    struct Case {
        int k;
        int victim;
        std::string message;
    };
    // The cause is drawn first and the victim's position second, so {2, 1} gives the pit and the
    // Cleric.
    const Case cases[] = {
        {1, 0, "Paladin was impaled by a spike trap."},
        {2, 1, "Cleric fell down a bottomless pit."},
        {3, 2, "Wizard contracted magical dysentery and died."},
        {4, 3, "Rogue was eaten by a grue."},
        {5, 0, "Paladin stepped on one too many arrow traps."},
        {6, 1, "Cleric got lost in the dungeon."},
        {7, 2,
         "Wizard decided adventuring was too dangerous, and decided to retire and start a "
         "family."},
        {8, 3, "Rogue has joined the forces of evil."},
        {9, 0, "Paladin can't even."},
    };
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    auto* death = new PartyDeathEvent();
    EXPECT_FLOAT_EQ(death->getProbability(), 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE("cause " + std::to_string(c.k));
        // Brings the party back to life. Without it the Paladin, dead since cause 1, would be
        // passed over when cause 5 draws position 0 again.
        party.startUp();
        Math::scriptRanges({c.k, c.victim});
        death->start();
        EXPECT_EQ(death->getViewString(), c.message);
        EXPECT_EQ(Math::scriptedLeft(), 0);
        for (int position = 0; position < 4; ++position) {
            EXPECT_EQ(party.getPartyMember(position)->isDead(), position == c.victim);
        }
        // The dead keep their place in the party.
        EXPECT_EQ(party.getPartySize(), 4u);
        death->finish();
    }
}

TEST(PartyDeath, MessageShownOnTheMessageLine) {
    GameScreen screen;
    auto* death = new PartyDeathEvent();
    Math::scriptRanges({4, 2});
    death->start();
    screen.runFrames(1);
    EXPECT_EQ(screen.row(2), onMessageLine("Wizard was eaten by a grue."));
}

TEST(PartyDeath, PicksTheOnlyLivingMember) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    for (int position : {0, 1, 3}) {
        party.getPartyMember(position)->damage(9000);
    }
    auto* death = new PartyDeathEvent();
    // The dead are drawn first and passed over.
    Math::scriptRanges({2, 0, 3, 1, 0, 2});
    // 2 is the cause, the pit. The draws 0, 3, 1 and 0 hit dead members and 2 finds the Wizard, so
    // the six numbers are used up.
    death->start();
    EXPECT_EQ(Math::scriptedLeft(), 0);
    EXPECT_EQ(death->getViewString(), "Wizard fell down a bottomless pit.");
    EXPECT_TRUE(party.isTotalPartyKill());
}

TEST(PartyDeath, NobodyAliveMeansNobodyPicked) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(12);
    for (int position = 0; position < 4; ++position) {
        party.getPartyMember(position)->damage(9000);
    }
    auto* death = new PartyDeathEvent();
    // No roll is queued: with four dead members a repeated draw could never find a living one, so
    // start() has to come back without a victim.
    death->start();
    for (int position = 0; position < 4; ++position) {
        const Adventurer* member = party.getPartyMember(position);
        EXPECT_EQ(member->getHealth(), 0);
        EXPECT_EQ(death->getViewString().find(member->getName()), std::string::npos);
    }
    EXPECT_EQ(party.getTreasure(), 12);
    EXPECT_EQ(party.getPartySize(), 4u);
}
