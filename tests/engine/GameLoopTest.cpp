#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "engine/objects/Object.h"
#include "support/TestScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes down the keys and steps it hears, its draws and its deletion; shows the last step
// it heard on the top row.
class Probe : public Object {
public:
    explicit Probe(Journal& journal, bool leaveOnKey = false)
        : journal(journal), leaveOnKey(leaveOnKey) {}
    ~Probe() override { journal.push_back("deleted"); }

    int eventHandler(const Event* event) override {
        if (const auto* key = dynamic_cast<const EventKeyboard*>(event)) {
            journal.push_back("key " + std::to_string(key->getKey()));
            if (leaveOnKey) {
                WorldManager::getInstance().markForDelete(this);
            }
            return 1;
        }
        if (const auto* step = dynamic_cast<const EventStep*>(event)) {
            lastStep = step->getStepCount();
            journal.push_back("step " + std::to_string(lastStep));
            return 1;
        }
        return 0;
    }

    void draw() override {
        journal.push_back("draw");
        GraphicsManager::getInstance().drawString({0, 0}, 0, "step " + std::to_string(lastStep),
                                                  getColor());
    }

private:
    Journal& journal;
    bool leaveOnKey;
    long lastStep = -1;
};

TEST(GameLoop, FrameDeliversKeysThenStepsThenDrawsThenDeletes) {
    Journal journal;
    TestScreen screen(80, 24);
    GameManager& game = GameManager::getInstance();
    new Probe(journal, true);

    screen.press('x');
    EXPECT_EQ(journal, (Journal{"key 120", "step 0", "draw", "deleted"}));
    EXPECT_EQ(screen.row(0), "step 0");
    EXPECT_EQ(game.getStepCount(), 1);
    EXPECT_EQ(screen.display().getPresentCount(), 1);
    EXPECT_TRUE(WorldManager::getInstance().getAllObjects().empty());

    screen.runFrames(1);
    EXPECT_EQ(screen.row(0), "");
    EXPECT_EQ(game.getStepCount(), 2);
    EXPECT_EQ(screen.display().getPresentCount(), 2);
}

TEST(GameLoop, KeysReachObjectsAsTheirCodesInOrder) {
    Journal journal;
    TestScreen screen(80, 24);
    new Probe(journal);

    screen.keys().type(" 12");
    screen.runFrames(1);
    screen.press('2');
    EXPECT_EQ(journal, (Journal{"key 32", "key 49", "key 50", "step 0", "draw", "key 50", "step 1",
                                "draw"}));
}

TEST(GameLoop, QuitKeysEndTheLoop) {
    for (int key : {int{'q'}, int{'Q'}, 27}) {
        SCOPED_TRACE(key);
        Journal journal;
        TestScreen screen(80, 24);
        GameManager& game = GameManager::getInstance();
        new Probe(journal);
        screen.press('x');
        ASSERT_FALSE(game.getGameOver());

        screen.press(key);
        EXPECT_TRUE(game.getGameOver());
        const long steps = game.getStepCount();
        screen.runFrames(5);
        EXPECT_EQ(game.getStepCount(), steps);
        for (const std::string& line : journal) {
            EXPECT_NE(line, "key " + std::to_string(key));
        }
    }
}

TEST(GameLoop, SmallWindowHoldsTheGameOnItsLastFrame) {
    struct Size {
        int columns;
        int rows;
    };
    for (const Size& small : {Size{79, 24}, Size{80, 23}, Size{20, 5}}) {
        SCOPED_TRACE(std::to_string(small.columns) + "x" + std::to_string(small.rows));
        Journal journal;
        TestScreen screen(80, 24);
        GameManager& game = GameManager::getInstance();
        new Probe(journal);
        screen.runFrames(2);
        ASSERT_EQ(screen.row(0), "step 1");
        const std::string shown = screen.text();
        const size_t heard = journal.size();

        screen.display().setWindowSize(small.columns, small.rows);
        screen.press('x');
        screen.runFrames(4);
        EXPECT_EQ(game.getStepCount(), 2);
        EXPECT_EQ(journal.size(), heard) << "nothing may reach the world while held";
        EXPECT_EQ(screen.text(), shown);

        // A window larger than the grid is as good as one of its size.
        screen.display().setWindowSize(120, 50);
        screen.runFrames(1);
        EXPECT_EQ(game.getStepCount(), 3);
        EXPECT_EQ(screen.row(0), "step 2");
    }
}

// The log holds what replays a game: each key that reaches the world, with the frame (step
// count) it reached it in. Keys dropped while the window is too small and the quit keys are not
// game input and get no line; held frames do not count.
TEST(GameLoop, EachKeyReachingTheWorldIsLoggedWithItsFrame) {
    Journal lines;
    LogManager::getInstance().setLineListener(
        [&lines](const std::string& line) { lines.push_back(line); });
    TestScreen screen(80, 24);
    screen.keys().type(" 1");
    screen.runFrames(3);
    screen.display().setWindowSize(40, 10);
    screen.press('x');
    screen.runFrames(2);
    screen.display().setWindowSize(80, 24);
    screen.press('2');
    screen.press(27);
    LogManager::getInstance().setLineListener({});
    EXPECT_EQ(lines, (Journal{"Key 32 at frame 0", "Key 49 at frame 0", "Key 50 at frame 3"}));
}

TEST(GameLoop, QuitKeyWorksWhileHeld) {
    for (bool asking : {false, true}) {
        SCOPED_TRACE(asking);
        TestScreen screen(80, 24);
        if (asking) {
            InputManager::getInstance().setQuitConfirmation("Leave?", 3);
        }
        screen.display().setWindowSize(40, 10);
        screen.press('q');
        EXPECT_TRUE(GameManager::getInstance().getGameOver());
    }
}

class QuitConfirmation : public ::testing::Test {
protected:
    void SetUp() override {
        new Probe(journal);
        InputManager::getInstance().setQuitConfirmation(question, 3);
        screen.runFrames(2);
        ASSERT_EQ(screen.row(0), "step 1");
        journal.clear();
    }

    // What the world heard since SetUp, draws left out.
    Journal heard() const {
        Journal events;
        for (const std::string& line : journal) {
            if (line != "draw") {
                events.push_back(line);
            }
        }
        return events;
    }

    const std::string question = "Leave the game?  y yes  n no";
    Journal journal;
    TestScreen screen{80, 24};
    GameManager& game = GameManager::getInstance();
};

TEST_F(QuitConfirmation, QuitKeyAsksAndHoldsTheGame) {
    for (int key : {int{'q'}, int{'Q'}, 27}) {
        SCOPED_TRACE(key);
        const std::string top = screen.row(0);
        const long steps = game.getStepCount();
        screen.press(key);
        EXPECT_FALSE(game.getGameOver());
        EXPECT_TRUE(InputManager::getInstance().isConfirmingQuit());
        EXPECT_EQ(screen.row(23), std::string(80 - question.size(), ' ') + question);
        EXPECT_EQ(screen.row(0), top) << "the rest of the screen stays as it was";

        // Held: no step, and no key but the answers is taken.
        screen.keys().type("1xq");
        screen.runFrames(5);
        EXPECT_EQ(game.getStepCount(), steps);
        EXPECT_EQ(heard(), Journal{});
        EXPECT_FALSE(game.getGameOver());
        screen.press('n');
        journal.clear();
    }
}

TEST_F(QuitConfirmation, CarryingOnGoesOnFromTheSameFrame) {
    for (int answer : {int{'n'}, int{'N'}, 27, int{' '}}) {
        SCOPED_TRACE(answer);
        const long steps = game.getStepCount();
        screen.press('q');
        screen.runFrames(3);
        screen.press(answer);
        EXPECT_FALSE(game.getGameOver());
        EXPECT_FALSE(InputManager::getInstance().isConfirmingQuit());
        // The answer is not game input; the next step is the one that was due.
        EXPECT_EQ(heard(), Journal{"step " + std::to_string(steps)});
        EXPECT_EQ(screen.row(0), "step " + std::to_string(steps));
        EXPECT_EQ(screen.row(23), "");
        journal.clear();
    }
}

TEST_F(QuitConfirmation, KeysAfterTheAnswerReachTheWorld) {
    screen.keys().type("qn1");
    screen.runFrames(1);
    EXPECT_EQ(heard(), (Journal{"key 49", "step 2"}));
}

TEST_F(QuitConfirmation, YesLeaves) {
    for (int answer : {int{'y'}, int{'Y'}}) {
        SCOPED_TRACE(answer);
        game.setGameOver(false);
        screen.press('q');
        screen.press(answer);
        EXPECT_TRUE(game.getGameOver());
        EXPECT_EQ(heard(), Journal{});
    }
}

TEST_F(QuitConfirmation, WithoutAQuestionQuitLeavesAtOnce) {
    InputManager::getInstance().setQuitConfirmation("", 3);
    screen.press('q');
    EXPECT_TRUE(game.getGameOver());
}

TEST_F(QuitConfirmation, ClearingTheQuestionDropsOneThatIsUp) {
    screen.press('q');
    ASSERT_TRUE(InputManager::getInstance().isConfirmingQuit());
    InputManager::getInstance().setQuitConfirmation("", 3);
    screen.runFrames(1);
    EXPECT_FALSE(InputManager::getInstance().isConfirmingQuit());
    EXPECT_EQ(heard(), Journal{"step 2"});
}

} // namespace

TEST(GameLoop, AFloodOfKeysIsTakenABoundedNumberPerFrame) {
    Journal journal;
    TestScreen screen(80, 24);
    new Probe(journal);
    const int flood = InputManager::KEYS_PER_FRAME * 2 + 5;
    screen.keys().type(std::string(static_cast<size_t>(flood), 'x'));

    auto keysInFrame = [&](long step) {
        long keys = 0;
        for (const std::string& line : journal) {
            if (line == "step " + std::to_string(step)) {
                return keys;
            }
            keys += line == "key 120" ? 1 : 0;
        }
        return -1L;
    };
    screen.runFrames(3);
    EXPECT_EQ(keysInFrame(0), InputManager::KEYS_PER_FRAME);
    EXPECT_EQ(keysInFrame(1), 2 * InputManager::KEYS_PER_FRAME);
    EXPECT_EQ(keysInFrame(2), flood);
}

TEST(GameLoop, TheKeyboardGoneForGoodEndsTheLoop) {
    Journal journal;
    TestScreen screen(80, 24);
    GameManager& game = GameManager::getInstance();
    new Probe(journal);
    screen.keys().press('x');
    screen.keys().press(Keyboard::END_OF_INPUT);
    screen.runFrames(5);
    EXPECT_TRUE(game.getGameOver());
    EXPECT_TRUE(InputManager::getInstance().hasLostInput());
    // As with a quit key, no step follows.
    EXPECT_EQ(game.getStepCount(), 0);
    EXPECT_EQ(journal, (Journal{"key 120"}));
}
