// The hint line at the bottom right: what the keys do on the screen in front of the player.
#include "scenes/KeyHint.h"

#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/Math.h"
#include "scenes/GameWin.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

using engine::Math;

namespace {

// The bottom row ends with the hint, its last letter in the last column.
bool endsWithHint(const std::string& row, const std::string& hint) {
    return row.size() == 80 && row.compare(80 - hint.size(), hint.size(), hint) == 0;
}

class KeyHintTest : public ::testing::Test {
protected:
    // A walk whose next step picks the event at `index` and starts it with the given rolls.
    void stepInto(int index, std::initializer_list<int> rolls) {
        Math::scriptRanges({index});
        Math::scriptRanges(rolls);
        Math::scriptFloats({0.0f});
        screen.runFrames(DungeonScene::STEP_FRAMES);
    }

    GameScreen screen{80, 41, true};
    DungeonScene* walk = nullptr;

    void SetUp() override {
        walk = new DungeonScene(60);
        SceneManager::push(walk);
        new KeyHint();
    }
};

TEST_F(KeyHintTest, WalkingOnlyLeaving) {
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "q quit")) << screen.row(40);
    EXPECT_EQ(screen.row(40).rfind("Gold: 0", 0), 0u);
}

TEST_F(KeyHintTest, MessageOnTheWalkWaitsForTheSpaceBar) {
    stepInto(1, {1, 1, 1});
    EXPECT_EQ(screen.row(2).find("You found gold") != std::string::npos, true);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, PromptAsksForOneOrTwoWithoutCoveringTheOptionOrTheGold) {
    // Stolen gold 5, then the chasm.
    stepInto(3, {5, 1});
    const std::string bottom = screen.row(40);
    EXPECT_TRUE(endsWithHint(bottom, "1 / 2 answer  q quit")) << bottom;
    EXPECT_NE(bottom.find("2) Find a way around"), std::string::npos) << bottom;
    EXPECT_EQ(bottom.rfind("Gold: 0", 0), 0u);
    Math::scriptRanges({50});
    screen.press('1');
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, BattleNamesTheAttackerKeysThenTheSpaceBar) {
    // The first monster of the catalogue, the centaur.
    stepInto(2, {0});
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "1-4 attacker  q quit")) << screen.row(40);
    // The Paladin strikes the centaur with a scripted 50, no mishap.
    Math::scriptRanges({50, 1});
    screen.press('1');
    screen.runFrames(2);
    EXPECT_NE(screen.text().find("Paladin did 50 points of damage to Centaur"), std::string::npos);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, EndScreenLeavesWithTheSpaceBar) {
    SceneManager::push(new GameWin());
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space leave  q quit")) << screen.row(40);
}

} // namespace
