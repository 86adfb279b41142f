/*
 * Walks a scene of 60 steps frame by frame and checks its screen rows, step count, running event
 * and the scene stack. A step comes every 30 frames while no event runs, and a step before the
 * last draws an event's index and a float roll. An event whose chance is at least the roll starts,
 * and the walk waits until the space bar closes it. The tests queue these numbers before running
 * the frames that use them. The last step lays the win screen over the walk, while a wiped out
 * party brings the game over screen in its place.
 */
#include "dungeon/DungeonScene.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "creatures/PlayerStatView.h"
#include "dungeon/DungeonEvent.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <string>

using engine::Math;

namespace {

// The text centred on the middle column of the 80-column screen.
std::string centred(const std::string& text) {
    return std::string(40 - text.size() / 2, ' ') + text;
}

// The bar with the party's mark after `steps` steps of a walk of 60.
std::string barAt(int steps) {
    // After 0 steps the mark stands right behind the first star. After 60 there is no place left
    // for it and the bar is dashes alone.
    std::string inner(60, '-');
    if (steps < 60) {
        inner[static_cast<size_t>(steps)] = '!';
    }
    return "*" + inner + "*";
}

// Steps at which nothing happens: gold found is picked, and the roll beats its chance.
void scriptQuietSteps(int count) {
    // A quiet step uses two numbers, the index and the roll, and scriptedLeft() counts both.
    // Gold's chance is 0.3, below the roll of 1.0.
    for (int i = 0; i < count; ++i) {
        Math::scriptRanges({1});
        Math::scriptFloats({1.0f});
    }
}

// The walk of 60 steps on the 80 x 41 screen, the only scene on the stack.
class Walk : public ::testing::Test {
protected:
    Walk() { SceneManager::push(walk); }

    std::string topType() const {
        Scene* top = SceneManager::peek();
        return top ? top->getType() : "none";
    }

    // The members are built in this order, so the screen exists before the scene is created. The
    // constructor's body pushes the scene after that.
    GameScreen screen;
    PartyManager& party = PartyManager::getInstance();
    DungeonScene* walk = new DungeonScene(60);
};

} // namespace

TEST_F(Walk, ScreenAtTheStart) {
    screen.runFrames(1);
    EXPECT_EQ(screen.row(0), barAt(0));
    EXPECT_EQ(screen.row(0).size(), 62u);
    EXPECT_EQ(screen.row(21), "Paladin: 100");
    EXPECT_EQ(screen.row(26), "Cleric: 150");
    EXPECT_EQ(screen.row(31), "Wizard: 50");
    EXPECT_EQ(screen.row(36), "Rogue: 100");
    EXPECT_EQ(screen.row(40), "Gold: 0");
    EXPECT_EQ(screen.row(2), "");
}

TEST_F(Walk, StatusViewsStackFiveRowsApartAndBelongToTheScene) {
    const int members = static_cast<int>(party.getPartySize());
    ASSERT_EQ(members, 4);
    // The views are numbered against the party's order: the Paladin, k = 0, has view 3 at y = -20,
    // which shows on row 41 - 20 = 21.
    for (int k = 0; k < members; ++k) {
        SCOPED_TRACE("member " + std::to_string(k));
        PlayerStatView* view = walk->getStatView(members - 1 - k);
        EXPECT_EQ(view->getViewString(), party.getPartyMember(k)->getName() + ": ");
        EXPECT_EQ(view->getPosition().getX(), 0);
        EXPECT_EQ(view->getPosition().getY(), -5 * (members - k));
        EXPECT_TRUE(walk->isChild(view));
    }
    EXPECT_TRUE(walk->isChild(walk->getGoldView()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(walk->isChild(walk->getEvent(i)));
    }
}

TEST_F(Walk, FirstStepOnTheThirtiethFrame) {
    scriptQuietSteps(2);
    screen.runFrames(29);
    EXPECT_EQ(walk->getSteps(), 0);
    EXPECT_EQ(walk->getStepTimer(), 1);
    EXPECT_EQ(Math::scriptedLeft(), 4);

    screen.runFrames(1);
    EXPECT_EQ(walk->getSteps(), 1);
    EXPECT_EQ(walk->getStepTimer(), 30);
    // Two steps were queued and one was taken, so one pair is left.
    EXPECT_EQ(Math::scriptedLeft(), 2);
    EXPECT_EQ(walk->getCurrentEvent(), nullptr);
    EXPECT_EQ(screen.row(0), barAt(1));
}

TEST_F(Walk, LastStepPushesTheGameWonScreen) {
    // One quiet step more than the walk needs: the last step must pick nothing.
    scriptQuietSteps(60);
    // 1799 frames, one short of the 60th step. The 59 steps take 118 of the 120 numbers.
    screen.runFrames(59 * 30 + 29);
    EXPECT_EQ(walk->getSteps(), 59);
    EXPECT_EQ(topType(), "DungeonScene");
    EXPECT_EQ(screen.logText().find("Pushing game win"), std::string::npos);
    EXPECT_EQ(Math::scriptedLeft(), 2);

    screen.runFrames(1);
    EXPECT_EQ(walk->getSteps(), 60);
    // The game's line, then the log's state lines: the last step, and the end of the game.
    const std::string log = screen.logText();
    // substr runs to the end of the log, so a further line after the end of the game would also
    // fail here.
    EXPECT_EQ(log.substr(log.find("Pushing game win")),
              "Pushing game win\n"
              "State step 60 gold 0 health 100 150 50 100\n"
              "State end won step 60 gold 0 health 100 150 50 100\n");
    EXPECT_EQ(topType(), "GameWin");
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 2u);
    EXPECT_EQ(screen.row(0), "*" + std::string(60, '-') + "*");
    EXPECT_EQ(screen.row(20), centred("You won!"));
    EXPECT_EQ(screen.row(21), "Paladin: 100");
    EXPECT_EQ(screen.row(40), "Gold: 0");

    // Time for three more steps, which the covered walk must not take.
    screen.runFrames(90);
    EXPECT_EQ(walk->getSteps(), 60);
    EXPECT_EQ(walk->getStepTimer(), 30);
    EXPECT_EQ(walk->getCurrentEvent(), nullptr);
    EXPECT_EQ(Math::scriptedLeft(), 2);
    EXPECT_TRUE(engine::WorldManager::getInstance().containsObject(walk));
}

TEST(WalkEventPick, EventStartsWhenItsChanceIsAtLeastTheRoll) {
    struct Case {
        float roll;
        bool starts;
    };
    // The chance of party death is 0.01f. The third roll is the same float, so it tests the equal
    // case exactly, and 0.0101f lies just above.
    const Case cases[] = {{0.5f, false}, {0.0101f, false}, {0.01f, true}, {0.005f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        GameScreen screen;
        auto* walk = new DungeonScene(60);
        SceneManager::push(walk);
        // Party death; if it starts: the grue, and the Wizard.
        Math::scriptRanges({0, 4, 2});
        Math::scriptFloats({c.roll});
        screen.runFrames(30);

        Adventurer* wizard = PartyManager::getInstance().getPartyMember(2);
        EXPECT_EQ(walk->getSteps(), 1);
        if (c.starts) {
            EXPECT_EQ(walk->getCurrentEvent(), walk->getEvent(0));
            EXPECT_TRUE(wizard->isDead());
            EXPECT_EQ(screen.row(2), centred("Wizard was eaten by a grue."));
            EXPECT_EQ(Math::scriptedLeft(), 0);
        } else {
            EXPECT_EQ(walk->getCurrentEvent(), nullptr);
            EXPECT_FALSE(wizard->isDead());
            EXPECT_EQ(screen.row(2), "");
            EXPECT_EQ(Math::scriptedLeft(), 2);
        }
    }
}

TEST_F(Walk, WalkStandsStillWhileAnEventRuns) {
    // Gold found, 4 + 10 + 7.
    Math::scriptRanges({1, 4, 10, 7});
    Math::scriptFloats({0.1f});
    screen.runFrames(10);
    // A space bar before the event starts does not close it.
    screen.press(' ');
    // The key press ran a frame of its own: 10 + 1 + 19 = 30, the frame of the first step.
    screen.runFrames(19);
    ASSERT_EQ(walk->getCurrentEvent(), walk->getEvent(1));
    EXPECT_EQ(screen.row(2), centred("You found gold"));
    EXPECT_EQ(party.getTreasure(), 21);
    screen.runFrames(1);
    EXPECT_EQ(screen.row(40), "Gold: 21");

    screen.runFrames(200);
    EXPECT_EQ(walk->getCurrentEvent(), walk->getEvent(1));
    EXPECT_EQ(walk->getStepTimer(), 30);
    EXPECT_EQ(walk->getSteps(), 1);
    EXPECT_EQ(screen.row(2), centred("You found gold"));

    // The frame that finishes the event does not count down.
    screen.press(' ');
    EXPECT_EQ(walk->getCurrentEvent(), nullptr);
    EXPECT_EQ(walk->getStepTimer(), 30);
    EXPECT_EQ(screen.row(2), "");

    scriptQuietSteps(1);
    // The countdown begins anew after the event, so the next step needs the full 30 frames.
    screen.runFrames(29);
    EXPECT_EQ(walk->getSteps(), 1);
    screen.runFrames(1);
    EXPECT_EQ(walk->getSteps(), 2);
    EXPECT_EQ(Math::scriptedLeft(), 0);
}

TEST_F(Walk, WipedOutPartyEndsInTheGameOverScreen) {
    for (int position : {0, 1, 3}) {
        party.getPartyMember(position)->damage(9000);
    }
    // Party death, the arrow traps, and the Wizard at the second draw.
    Math::scriptRanges({0, 5, 1, 2});
    Math::scriptFloats({0.005f});
    screen.runFrames(30);
    EXPECT_EQ(screen.row(2), centred("Wizard stepped on one too many arrow traps."));
    EXPECT_TRUE(party.isTotalPartyKill());

    // The wiped out party does not end the game while the message stands; the space bar that
    // closes it does.
    screen.runFrames(10);
    EXPECT_EQ(topType(), "DungeonScene");

    screen.press(' ');
    EXPECT_EQ(topType(), "GameOver");
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 1u);
    // The walk has left the world, so its pointer serves here as a mere address and must not be
    // followed.
    EXPECT_FALSE(engine::WorldManager::getInstance().containsObject(walk));

    screen.runFrames(1);
    // 20 empty rows, the message on row 20 and 20 empty rows make the 41 of the screen, so the
    // bar, the status views and the gold counter must be gone.
    const std::string expected =
        std::string(20, '\n') + centred("Game over.") + "\n" + std::string(20, '\n');
    EXPECT_EQ(screen.text(), expected);
}

TEST_F(Walk, GoldCounterRefreshesOnlyOnTop) {
    screen.runFrames(1);
    EXPECT_EQ(walk->getStepTimer(), 29);
    // A plain scene on top is enough to hold the walk: for five frames the timer stays at 29 and
    // the gold counter keeps its old text, while the bar is still drawn.
    auto* cover = new Scene();
    SceneManager::push(cover);
    party.addTreasure(25);
    screen.runFrames(5);
    EXPECT_EQ(screen.row(40), "Gold: 0");
    EXPECT_EQ(walk->getStepTimer(), 29);
    EXPECT_EQ(screen.row(0), barAt(0));

    SceneManager::popKill();
    screen.runFrames(1);
    EXPECT_EQ(screen.row(40), "Gold: 25");
    EXPECT_EQ(walk->getStepTimer(), 28);
}
