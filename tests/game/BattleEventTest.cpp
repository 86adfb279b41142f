// The monster attack met on the walk: it pushes a battle against one random monster, and pays
// a bonus for every battle the party wins.

#include "dungeon/BattleEvent.h"
#include "battle/Battle.h"
#include "battle/BattleOverEvent.h"
#include "catalogue/MonsterManager.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Math;
using engine::WorldManager;

namespace {

unsigned sceneDepth() {
    return SceneManager::getInstance().getDepth();
}

int gold() {
    return PartyManager::getInstance().getTreasure();
}

// The game's screen with its catalogue, a plain scene standing in for the walk, and the
// encounter event, idle.
class Encounter : public ::testing::Test {
protected:
    Encounter() {
        walk = new Scene();
        // Pushed before any battle, so this is the scene that must be on top again once a battle
        // is over.
        SceneManager::push(walk);
        encounter = new BattleEvent();
    }

    // Members are built in this order, so the screen is up before the constructor body pushes a
    // scene.
    GameScreen screen{80, 41, true};
    Scene* walk = nullptr;
    BattleEvent* encounter = nullptr;
};

} // namespace

TEST_F(Encounter, StartPushesABattleAgainstOneRandomMonster) {
    const std::string impName = MonsterManager::getInstance().getMonster("imp")->getName();
    const unsigned depth = sceneDepth();
    // Fixes the next random choice, so the monster is known: of the values 0 to 8, 3 is the imp.
    Math::scriptRanges({3});
    encounter->start();

    EXPECT_EQ(screen.lastLogLine(), "0-8, chose 3 -> imp");
    EXPECT_EQ(sceneDepth(), depth + 1);
    auto* battle = dynamic_cast<Battle*>(SceneManager::peek());
    ASSERT_NE(battle, nullptr);
    // Has to hold before the lines below take monster 0.
    ASSERT_EQ(battle->getMonsterCount(), 1u);
    EXPECT_EQ(battle->getMonster(0)->getName(), impName);
    EXPECT_TRUE(WorldManager::getInstance().containsObject(battle->getMonster(0)));
    EXPECT_TRUE(encounter->isActive());
    // Started but not done: the encounter stays open while its battle is on top.
    EXPECT_FALSE(encounter->isDone());

    screen.runFrames(1);
    EXPECT_NE(screen.row(2).find("A monster has appeared!"), std::string::npos);
    EXPECT_EQ(screen.row(15), "Who is going to attack?");
}

TEST_F(Encounter, WonBattlePaysABonusAndNothingElseDoes) {
    struct Case {
        const char* what;
        const engine::Event* event;
        int roll;
        int result;
        int bonus;
    };
    const BattleOverEvent won("Win", "");
    const BattleOverEvent lost("Died", "Wizard");
    const engine::EventStep step;
    const engine::EventKeyboard key('x');
    const Case cases[] = {
        {"won, least bonus", &won, 5, 1, 5},
        {"won, most bonus", &won, 14, 1, 14},
        {"lost", &lost, 9, 0, 0},
        {"a step", &step, 9, 0, 0},
        {"a key", &key, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the gold to exactly 20 whatever the case before left. After a bonus of 5 this
        // adds -5.
        PartyManager::getInstance().addTreasure(20 - gold());
        // A case without a bonus leaves its roll unused, and the next case would otherwise draw
        // that one.
        Math::clearScript();
        Math::scriptRanges({c.roll});
        EXPECT_EQ(encounter->eventHandler(c.event), c.result);
        EXPECT_EQ(gold(), 20 + c.bonus);
        // The roll must still be there when no bonus is due: such events may not even draw a
        // random number.
        EXPECT_EQ(Math::scriptedLeft(), c.bonus == 0 ? 1 : 0);
    }
}

TEST_F(Encounter, EveryBattleWonPaysTheBonusOnce) {
    // Started by the encounter itself, or pushed by something else (a prompt's outcome)
    // while the encounter is idle.
    for (bool byEncounter : {true, false}) {
        SCOPED_TRACE(byEncounter ? "by the encounter" : "elsewhere");
        // Resets the party, so the gold starts at 0 in both rounds and can be compared with the
        // reward directly.
        PartyManager::getInstance().startUp();
        // Clears the "done" state that the round before left behind.
        encounter->setKeyPressed(false);
        Battle* battle = nullptr;
        if (byEncounter) {
            Math::scriptRanges({3});
            encounter->start();
            battle = dynamic_cast<Battle*>(SceneManager::peek());
        } else {
            battle = new Battle();
            // The monster is picked by name, so no random number is used and the script below is
            // the same for both ways.
            battle->addMonster(MonsterManager::getInstance().getMonster("imp"));
            SceneManager::push(battle);
        }
        ASSERT_NE(battle, nullptr);
        Monster* imp = battle->getMonster(0);
        // With one point of health left, a single blow ends the battle.
        imp->setHealth(1);
        const int reward = imp->getReward();

        // The Paladin's blow (60, no mishap) kills the imp; the bonus is 8.
        screen.press('1');
        Math::scriptRanges({60, 5, 8});
        screen.runFrames(2);
        EXPECT_EQ(screen.row(15), "Paladin killed " + imp->getName());
        screen.press(' ');
        screen.runFrames(1);
        EXPECT_EQ(screen.row(15), "You win!");
        // Winning pays the monster's own reward. The bonus follows when the next key closes the
        // battle.
        EXPECT_EQ(gold(), reward);

        screen.press(' ');
        EXPECT_EQ(SceneManager::peek(), walk);
        EXPECT_EQ(gold(), reward + 8);
        screen.runFrames(3);
        // Further frames must not pay the bonus again.
        EXPECT_EQ(gold(), reward + 8);
        // All three scripted rolls were used, so the bonus was drawn exactly once.
        EXPECT_EQ(Math::scriptedLeft(), 0);
        EXPECT_EQ(encounter->isActive(), byEncounter);
        EXPECT_TRUE(encounter->isDone());
        // Makes the encounter idle again, which the second round relies on when it expects
        // isActive to be false.
        encounter->finish();
    }
}

TEST_F(Encounter, SpaceBarMakesItDoneActiveOrNot) {
    // The idle round comes first, because nothing here makes the encounter idle again after start.
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "idle");
        encounter->setKeyPressed(false);
        if (active) {
            Math::scriptRanges({0});
            encounter->start();
        }
        screen.press('1');
        EXPECT_FALSE(encounter->isDone());
        // In the active round a battle is on top at this moment, and the key still has to reach
        // the encounter.
        screen.press(' ');
        EXPECT_TRUE(encounter->isDone());
        EXPECT_EQ(encounter->isActive(), active);
    }
}

TEST(EncounterWithoutMonsters, StartPushesNoBattle) {
    GameScreen screen(80, 41);
    const fs::path empty =
        fs::temp_directory_path() / ("battle-event-test-" + std::to_string(getpid()));
    fs::create_directories(empty);
    const fs::path previous = fs::current_path();
    // The catalogue is looked up from the current directory, so starting the manager in an empty
    // one leaves it without monsters.
    fs::current_path(empty);
    MonsterManager::getInstance().startUp();
    // Goes back before the directory is removed, so the process is not left standing in a deleted
    // one.
    fs::current_path(previous);
    fs::remove_all(empty);
    ASSERT_EQ(MonsterManager::getInstance().getCount(), 0);

    SceneManager::push(new Scene());
    auto* encounter = new BattleEvent();
    const unsigned depth = sceneDepth();
    encounter->start();
    EXPECT_EQ(sceneDepth(), depth);
    EXPECT_EQ(dynamic_cast<Battle*>(SceneManager::peek()), nullptr);
    // The encounter counts as started even without a battle, so the walk can still end it with the
    // space bar.
    EXPECT_TRUE(encounter->isActive());
    screen.press(' ');
    EXPECT_TRUE(encounter->isDone());
}
