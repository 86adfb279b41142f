/*
 * Checks the numbers behind a fight: how large a blow is, what a mishap costs the attacker, how
 * damage lowers health, when a monster's reward is paid and how a monster is drawn. Blows come
 * from engine::Math's random ranges, so a test either scripts the rolls in the order the attack
 * takes them or seeds the generator and checks the limits. Damage goes to the creature's health,
 * and a monster's death adds its reward to the treasure PartyManager holds. Each test builds its
 * GameScreen before any creature.
 */
#include "creatures/Creature.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/ResourceManager.h"
#include "support/GameScreen.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using engine::Math;

namespace {

struct ScriptedBlow {
    int attack;
    int roll;
    int blow;
};

// The roll is attack / 2 to attack, and a roll of 0 is raised to 1.
const ScriptedBlow scriptedBlows[] = {
    {1, 0, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 2}, {5, 2, 2}, {100, 50, 50}, {100, 100, 100},
};

struct BlowRange {
    int attack;
    int lowest;
    int highest;
};

// Half the attack is rounded down, so 5 strikes from 2. An attack of 1 may roll 0 or 1, and both
// become a blow of 1.
const BlowRange blowRanges[] = {{1, 1, 1}, {2, 1, 2}, {5, 2, 5}, {100, 50, 100}};

} // namespace

TEST(CreatureAttack, ScriptedRollsGiveTheBlow) {
    GameScreen screen;
    for (const ScriptedBlow& c : scriptedBlows) {
        SCOPED_TRACE("attack " + std::to_string(c.attack) + ", roll " + std::to_string(c.roll));
        Creature creature(false);
        creature.setAttack(c.attack);
        Math::scriptRanges({c.roll});
        EXPECT_EQ(creature.doAttack(), c.blow);
        // A plain creature's attack takes a single roll; the mishap roll belongs to adventurers.
        EXPECT_EQ(Math::scriptedLeft(), 0);
    }
}

TEST(CreatureAttack, BlowsSpanHalfTheAttackToTheAttack) {
    GameScreen screen;
    // A fixed seed gives the same rolls on every run with the same C library.
    std::srand(7);
    for (const BlowRange& c : blowRanges) {
        SCOPED_TRACE("attack " + std::to_string(c.attack));
        Creature creature(false);
        creature.setAttack(c.attack);
        // Both start outside the possible blows, so the first blow replaces them.
        int lowest = c.attack + 1;
        int highest = 0;
        // The widest range has 51 values, so this many blows practically cannot miss either end.
        for (int i = 0; i < 3000; ++i) {
            const int blow = creature.doAttack();
            lowest = std::min(lowest, blow);
            highest = std::max(highest, blow);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST(AdventurerAttack, MishapCostsATenthOfHealthAndLeavesTheBlow) {
    struct Case {
        int health;
        int mishapRoll;
        int healthAfter;
    };
    // The tenth is rounded down: 150 loses 15, while 9 loses nothing. With a magic of 100 only a
    // roll of 0 is a mishap; 1 already is not.
    const Case cases[] = {{9, 0, 9}, {150, 0, 135}, {100, 0, 90}, {150, 1, 150}, {150, 100, 150}};
    GameScreen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + ", mishap roll " +
                     std::to_string(c.mishapRoll));
        Adventurer hero("Cleric", c.health, 10, 100, "A worldly cleric");
        // The order matters: the blow is rolled first, the mishap second.
        Math::scriptRanges({7, c.mishapRoll});
        EXPECT_EQ(hero.doAttack(), 7);
        EXPECT_EQ(hero.getHealth(), c.healthAfter);
        EXPECT_EQ(Math::scriptedLeft(), 0);
    }
}

TEST(AdventurerAttack, NoMagicHurtsOnEveryAttack) {
    GameScreen screen;
    std::srand(11);
    Adventurer hero("Novice", 100, 10, 0, "An untrained novice");
    // Each loss is a tenth of what is left, rounded down: 10, 9, 8, then 7. With no magic this
    // holds for any mishap roll, so none is scripted.
    for (int expected : {90, 81, 73, 66}) {
        const int blow = hero.doAttack();
        EXPECT_GE(blow, 5);
        EXPECT_LE(blow, 10);
        EXPECT_EQ(hero.getHealth(), expected);
    }
}

TEST(CreatureDamage, HealthStopsAtZero) {
    struct Case {
        int amount;
        int healthAfter;
    };
    const Case cases[] = {{0, 30}, {1, 29}, {29, 1}, {30, 0}, {31, 0}, {9000, 0}};
    GameScreen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE("blow of " + std::to_string(c.amount));
        Adventurer hero("Rogue", 30, 50, 150, "A sneaky rogue");
        // No reward, so the fatal blows here leave the treasure alone.
        Monster monster("Slime", 30, 5, 0, "A puddle of slime");
        hero.damage(c.amount);
        monster.damage(c.amount);
        EXPECT_EQ(hero.getHealth(), c.healthAfter);
        EXPECT_EQ(monster.getHealth(), c.healthAfter);
        EXPECT_EQ(hero.isDead(), c.healthAfter == 0);
        EXPECT_EQ(monster.isDead(), c.healthAfter == 0);
        EXPECT_EQ(hero.getMaxHealth(), 30);
    }
}

TEST(MonsterReward, KillingBlowPaysTheRewardOnce) {
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    Monster imp("Greedy Imp", 30, 5, 12, "It wants your gold");

    // One health is left, so nothing is paid yet.
    imp.damage(29);
    EXPECT_EQ(party.getTreasure(), 0);
    imp.damage(1);
    EXPECT_TRUE(imp.isDead());
    EXPECT_EQ(party.getTreasure(), 12);
    // Blows to a monster already dead must neither pay again nor take its health below zero.
    imp.damage(5);
    imp.damage(0);
    EXPECT_EQ(imp.getHealth(), 0);
    EXPECT_EQ(party.getTreasure(), 12);

    Monster slime("Slime", 5, 5, 7, "A puddle of slime");
    slime.damage(9000);
    EXPECT_EQ(slime.getHealth(), 0);
    // A blow far beyond the health left still pays the reward once: 12 + 7 = 19.
    EXPECT_EQ(party.getTreasure(), 19);
}

TEST(MonsterDraw, HealthAboveNameAndDescriptionCentred) {
    GameScreen screen;
    engine::ResourceManager& resources = engine::ResourceManager::getInstance();
    // The path is relative, so this depends on the directory the test runs in; without the sprite
    // the rest could not be checked.
    ASSERT_TRUE(resources.loadSprite("sprites/mon-imp-spr.txt", "imp"));
    auto* imp = new Monster("Greedy Imp", 35, 5, 12, "A small imp eyes your purse");
    imp->setSprite(resources.getSprite("imp"));
    imp->setPosition(engine::IVector(10, 15));
    engine::WorldManager::getInstance().addObject(imp);

    screen.runFrames(1);
    const std::string name = "Greedy Imp";
    const std::string desc = "A small imp eyes your purse";
    // The health stands two rows above the monster's own row 15, starting at its column 10.
    EXPECT_EQ(screen.row(13), std::string(10, ' ') + "HP 35");
    // Name and description are centred on column 40 with half the length rounded down: 10 letters
    // start at column 35, the 27 of the description at column 27.
    EXPECT_EQ(screen.row(5), std::string(40 - name.size() / 2, ' ') + name);
    EXPECT_EQ(screen.row(7), std::string(40 - desc.size() / 2, ' ') + desc);
    EXPECT_EQ(screen.row(15), std::string(10, ' ') + " /\\     /\\");

    // Death does not take a monster out of the world: it is still drawn, with its health stopped
    // at 0.
    imp->damage(100);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(13), std::string(10, ' ') + "HP 0");
}
