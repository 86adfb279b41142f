/*
 * Checks that a status line shows a party member's health as of the last frame step, not the live
 * value. The tests change the Cleric directly, run a frame so that the view picks the change up,
 * then read the screen. The last one hands events to the view without running a frame.
 */
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "creatures/PlayerStatView.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventView.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>

namespace {

// The Cleric's status line on the left margin, row 20 of the 80 x 41 screen.
class ClericView : public ::testing::Test {
protected:
    ClericView() {
        view->setViewObjectLocation(4);
        view->setColor(2);
    }

    // Must stay first: members are built in this order, and the screen starts the party that the
    // Cleric is taken from.
    GameScreen screen;
    Adventurer* cleric = PartyManager::getInstance().getPartyMember("Cleric");
    PlayerStatView* view = new PlayerStatView(cleric);
};

} // namespace

TEST_F(ClericView, ShowsNameAndHealth) {
    EXPECT_EQ(view->getViewString(), "Cleric: ");
    EXPECT_EQ(view->getValue(), 150);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(20), "Cleric: 150");
}

TEST_F(ClericView, FollowsHealthFromTheNextStep) {
    screen.runFrames(1);
    cleric->damage(30);
    EXPECT_EQ(view->getValue(), 150);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(20), "Cleric: 120");

    cleric->setHealth(140);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(20), "Cleric: 140");

    // Far more than the 140 left, so health stops at 0.
    cleric->damage(9000);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(20), "Cleric: 0");
}

TEST_F(ClericView, FollowsHealthUnderAnotherScene) {
    auto* walk = new Scene();
    walk->addObject(view);
    SceneManager::push(walk);
    // Covers the scene that holds the view, which must still update and draw.
    SceneManager::push(new Scene());
    screen.runFrames(1);

    cleric->damage(45);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(20), "Cleric: 105");
}

TEST_F(ClericView, OtherEventsChangeNothing) {
    cleric->damage(30);
    const engine::EventKeyboard space(' ');
    const engine::EventView gold("Gold", 99, false);
    EXPECT_EQ(view->eventHandler(&space), 0);
    EXPECT_EQ(view->eventHandler(&gold), 0);
    // The Cleric is already at 120, so 150 shows that neither event refreshed the view.
    EXPECT_EQ(view->getValue(), 150);
}
