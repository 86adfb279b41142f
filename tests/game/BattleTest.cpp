// The battle scene: where its monsters stand, its message line, and that it does nothing while
// another scene is on top of it.

#include "battle/Battle.h"
#include "battle/AdventurerSelectPhase.h"
#include "creatures/Monster.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/objects/TextObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <string>

using engine::IVector;
using engine::ResourceManager;
using engine::WorldManager;

namespace {

// An 80 x 24 screen with the scene stack and the party started, a plain scene standing in for
// the walk underneath, and two fixture sprites: "wide" (11 columns) and "narrow" (7 columns).
class BattleScene : public ::testing::Test {
protected:
    BattleScene() {
        ResourceManager& resources = ResourceManager::getInstance();
        resources.loadSprite(std::string(TEST_DATA_DIR) + "/stats/wide-spr.txt", "wide");
        resources.loadSprite(std::string(TEST_DATA_DIR) + "/stats/narrow-spr.txt", "narrow");
        walk = new Scene();
        SceneManager::push(walk);
    }

    static Monster* monster(const std::string& name, const std::string& sprite) {
        auto* made = new Monster(name, 40, 10, 5, "Made for the test.");
        made->setSprite(ResourceManager::getInstance().getSprite(sprite), true);
        WorldManager::getInstance().addObject(made);
        return made;
    }

    static std::string message(const Battle* battle) {
        return battle->getMessageText()->getViewString();
    }

    GameScreen screen{80, 24};
    Scene* walk = nullptr;
};

} // namespace

TEST_F(BattleScene, MonstersStandInARowAcrossTheMiddle) {
    auto* battle = new Battle();
    Monster* wide = monster("Wide Beast", "wide");
    battle->addMonster(wide);
    EXPECT_EQ(wide->getPosition(), IVector(35, 12));

    Monster* narrow = monster("Narrow Beast", "narrow");
    battle->addMonster(narrow);
    EXPECT_EQ(wide->getPosition(), IVector(30, 12));
    EXPECT_EQ(narrow->getPosition(), IVector(41, 12));
    ASSERT_EQ(battle->getMonsterCount(), 2u);
    EXPECT_EQ(battle->getMonster(0), wide);
    EXPECT_EQ(battle->getMonster(1), narrow);

    // The sprites' top rows, side by side with no gap between them.
    SceneManager::push(battle);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(12), std::string(30, ' ') + " _________ (o   o)");
    EXPECT_EQ(screen.row(10), std::string(30, ' ') + "HP 40      HP 40");
}

TEST_F(BattleScene, MessageLineStartsEmptyThenAsksWhoAttacks) {
    auto* battle = new Battle();
    battle->addMonster(monster("Wide Beast", "wide"));
    SceneManager::push(battle);
    EXPECT_EQ(message(battle), "");
    EXPECT_EQ(battle->getEndReason(), "");
    EXPECT_EQ(battle->getEndInfo(), "");

    screen.runFrames(1);
    EXPECT_EQ(message(battle), "Who is going to attack?");
    EXPECT_EQ(screen.row(15), "Who is going to attack?");
}

TEST_F(BattleScene, BattleNotOnTopIgnoresKeysAndSteps) {
    auto* battle = new Battle();
    Monster* wide = monster("Wide Beast", "wide");
    battle->addMonster(wide);
    SceneManager::push(battle);
    auto* cover = new Scene();
    SceneManager::push(cover);

    screen.press('1');
    screen.runFrames(2);
    const auto* selecting = dynamic_cast<const AdventurerSelectPhase*>(battle->getPhase());
    ASSERT_NE(selecting, nullptr);
    EXPECT_EQ(selecting->getSelected(), nullptr);
    EXPECT_EQ(message(battle), "");
    const engine::EventKeyboard key('1');
    const engine::EventStep step;
    EXPECT_EQ(battle->eventHandler(&key), 1);
    EXPECT_EQ(battle->eventHandler(&step), 1);
    EXPECT_EQ(battle->getPhase(), selecting);
    EXPECT_EQ(message(battle), "");

    // Back on top, it picks up where it was.
    SceneManager::popKill();
    screen.runFrames(1);
    EXPECT_EQ(screen.row(15), "Who is going to attack?");
    EXPECT_TRUE(WorldManager::getInstance().containsObject(wide));
}
