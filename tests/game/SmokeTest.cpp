/*
 * Draws one frame of a dungeon scene with the monster catalogue loaded and checks single rows of
 * the text.
 */
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>

TEST(GameSmoke, WalkScreenShowsBarStatusAndGold) {
    GameScreen screen(80, 41, true);
    EXPECT_EQ(MonsterManager::getInstance().getCount(), 8);
    SceneManager::push(new DungeonScene(60));
    screen.runFrames(1);
    // The 60 given to the scene is the bar's inside: one '!' and 59 dashes.
    EXPECT_EQ(screen.row(0), "*!" + std::string(59, '-') + "*");
    EXPECT_EQ(screen.row(36), "Rogue: 100");
    EXPECT_EQ(screen.row(21), "Paladin: 100");
    EXPECT_EQ(screen.row(40), "Gold: 0");
}
