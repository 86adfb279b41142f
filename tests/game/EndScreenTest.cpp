/*
 * Puts each of the two end scenes on the stack and checks that it shows a single centred message,
 * ignores x, 1, Enter and passing frames, and ends the program on the space bar. The tests run
 * through one table of scenes, and a second table of screen sizes serves the centring test.
 */
#include "engine/core/LogManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "scenes/GameOver.h"
#include "scenes/GameWin.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct EndCase {
    const char* label;
    // A function and not a ready scene, so that each case can make its scene after its screen.
    Scene* (*make)();
    std::string message;
};

// The casts give the lambdas the return type Scene*; with GameOver* or GameWin* they would not
// convert to the function pointer.
const EndCase endScreens[] = {
    {"GameOver", [] { return static_cast<Scene*>(new GameOver()); }, "Game over."},
    {"GameWin", [] { return static_cast<Scene*>(new GameWin()); }, "You won!"},
};

struct ScreenSize {
    int width;
    int height;
};

// An even and an odd size with the same middle: 80 / 2 and 81 / 2 are both 40, 24 / 2 and 25 / 2
// both 12.
const ScreenSize sizes[] = {{80, 24}, {81, 25}};

// The text as the screen shows it centred on column x.
std::string centredAt(int x, const std::string& text) {
    return std::string(static_cast<size_t>(x) - text.size() / 2, ' ') + text;
}

} // namespace

TEST(EndScreen, MessageStandsInTheMiddleOfTheScreen) {
    for (const EndCase& end : endScreens) {
        for (const ScreenSize& size : sizes) {
            SCOPED_TRACE(std::string(end.label) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            GameScreen screen(size.width, size.height);
            Scene* scene = end.make();
            SceneManager::push(scene);
            screen.runFrames(1);

            ASSERT_EQ(scene->getChildCount(), 1u);
            const engine::IVector place = scene->getChild(0)->getPosition();
            EXPECT_EQ(place.getX(), 40);
            EXPECT_EQ(place.getY(), 12);
            EXPECT_EQ(screen.row(12), centredAt(40, end.message));
            // The first character that is not blank starts the message, so nothing stands above or
            // before it.
            EXPECT_EQ(screen.text().find_first_not_of(" \n"), screen.text().find(end.message));
        }
    }
}

TEST(EndScreen, OtherKeysAndStepsChangeNothing) {
    for (const EndCase& end : endScreens) {
        SCOPED_TRACE(end.label);
        GameScreen screen;
        Scene* scene = end.make();
        SceneManager::push(scene);
        screen.runFrames(1);
        const std::string before = screen.text();

        const engine::EventKeyboard other('x');
        const engine::EventKeyboard one('1');
        const engine::EventStep step;
        EXPECT_EQ(scene->eventHandler(&other), 0);
        EXPECT_EQ(scene->eventHandler(&one), 0);
        EXPECT_EQ(scene->eventHandler(&step), 0);
        screen.press('x');
        screen.press('\n');
        screen.runFrames(5);
        EXPECT_EQ(screen.text(), before);
        EXPECT_EQ(SceneManager::peek(), scene);
    }
}

TEST(EndScreenDeathTest, SpaceBarEndsTheProgramWithStatusZero) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const EndCase& end : endScreens) {
        SCOPED_TRACE(end.label);
        // The block runs in a child process, so its exit does not stop the test run. Status 3
        // tells a key that did nothing from one that ended the program.
        EXPECT_EXIT(
            {
                GameScreen screen;
                SceneManager::push(end.make());
                screen.runFrames(1);
                // This process never reaches the screen's clean-up: drop its log now.
                std::remove(engine::LogManager::getInstance().getLogFileName().c_str());
                screen.press(' ');
                // Reached only when the space bar did not end the program.
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
