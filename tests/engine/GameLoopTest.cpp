#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/SignalWatch.h"
#include "engine/core/VirtualClock.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "engine/objects/Object.h"
#include "support/TestScreen.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// In a window too small for the game the quit keys ask as everywhere else, on the size screen;
// without a question to ask they leave at once.
TEST(GameLoop, QuitKeyWorksWhileHeld) {
    const std::string question = "Leave the game?  y yes  n no";
    struct Case {
        const char* keys;
        bool asking;
        bool left;
    };
    const Case cases[] = {
        {"q", false, true},  {"q", true, false},     {"qy", true, true},   {"\x1by", true, true},
        {"qn", true, false}, {"q\x1b", true, false}, {"qny", true, false}, {"qnqy", true, true},
    };
    for (const Case& c : cases) {
        const std::string keys = c.keys;
        SCOPED_TRACE((c.asking ? "asking, keys " : "not asking, keys ") + keys);
        TestScreen screen(80, 24);
        if (c.asking) {
            InputManager::getInstance().setQuitConfirmation(question, 3);
        }
        screen.display().setWindowSize(40, 10);
        for (char key : keys) {
            screen.press(static_cast<unsigned char>(key));
        }
        const bool asked = InputManager::getInstance().isConfirmingQuit();
        EXPECT_EQ(GameManager::getInstance().getGameOver(), c.left);
        const bool lastKeyIsQuit =
            keys.back() == 'q' || (keys.back() == '\x1b' && keys.size() == 1);
        EXPECT_EQ(asked, c.asking && !c.left && lastKeyIsQuit);
        EXPECT_EQ(screen.display().getSizeScreenQuestion(), asked ? question : "");
        // What the terminal and the page show while held: the size line, the question under it.
        std::vector<std::string> sizeScreen = {
            "Please enlarge the window to 80 x 24 (it is 40 x 10)."};
        if (asked) {
            sizeScreen.push_back(question);
        }
        EXPECT_EQ(screen.display().sizeScreenRows(40, 10), sizeScreen);
        EXPECT_EQ(GameManager::getInstance().getStepCount(), 0) << "no step while held";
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

// The loop on a virtual clock: frames 30 ms apart, keys and signals at given times.
using std::chrono::milliseconds;
using TimePoint = Clock::TimePoint;
constexpr int FRAME_MS = 30;

TimePoint at(milliseconds since) {
    return TimePoint{} + since;
}

// The first frame due at or after the time (frame k is due at k x 30 ms).
long frameDueAt(milliseconds since) {
    return static_cast<long>((since.count() + FRAME_MS - 1) / FRAME_MS);
}

// Shows its own count, which changes every `period` frames (never with 0), and says so. It
// writes down each step it hears and each frame it is drawn in, with the time on the clock.
class Counter : public Object {
public:
    Counter(const VirtualClock& clock, int period) : clock(clock), period(period) {
        setType("Counter");
    }

    int eventHandler(const Event* event) override {
        if (const auto* step = dynamic_cast<const EventStep*>(event)) {
            steps.push_back(step->getStepCount());
            if (period > 0 && ++sinceChange == period) {
                sinceChange = 0;
                ++count;
            }
            return 1;
        }
        if (const auto* key = dynamic_cast<const EventKeyboard*>(event)) {
            keys.push_back({key->getKey(), GameManager::getInstance().getStepCount(), clock.now()});
            return 1;
        }
        return 0;
    }
    void draw() override {
        shown.push_back({GameManager::getInstance().getStepCount(), clock.now()});
        GraphicsManager::getInstance().drawString({0, 0}, 0, std::to_string(count), 7);
    }
    int getFramesUnchanged() const override {
        return ownPromise<Counter>(period > 0 ? period - sinceChange - 1 : NO_LIMIT);
    }

    struct Shown {
        long frame;
        TimePoint when;
    };
    struct Key {
        int key;
        long frame;
        TimePoint when;
    };
    std::vector<long> steps;
    std::vector<Shown> shown;
    std::vector<Key> keys;

protected:
    const VirtualClock& clock;
    int period;
    int sinceChange = 0;
    int count = 0;
};

// A counter that gives no promise of its own.
class SilentCounter : public Counter {
public:
    using Counter::Counter;
};

// A counter that promises one frame more than is true.
class LateCounter : public Counter {
public:
    LateCounter(const VirtualClock& clock, int period) : Counter(clock, period) {
        setType("LateCounter");
    }
    int getFramesUnchanged() const override { return period - sinceChange; }
};

// Every step, in order, from 0 to the last frame run.
void expectEveryStep(const Counter& counter) {
    for (size_t i = 0; i < counter.steps.size(); ++i) {
        ASSERT_EQ(counter.steps[i], static_cast<long>(i));
    }
    EXPECT_EQ(static_cast<long>(counter.steps.size()), GameManager::getInstance().getStepCount());
}

TEST(FrameLoop, AStillScreenSleepsUntilTheKeyAndTheKeyIsAnsweredAtOnce) {
    VirtualClock clock;
    TestScreen screen(80, 24, &clock);
    auto* still = new Counter(clock, 0);
    const milliseconds keyTime(10 * 60 * 1000 + 7);
    screen.keys().pressAt(at(keyTime), 'x');
    screen.keys().pressAt(at(keyTime + milliseconds(5 * FRAME_MS)), 'q');

    GameManager::getInstance().run(FRAME_MS);

    // Ten minutes: a first frame, one to see that nothing changed, a wake-up a minute.
    const long frames = frameDueAt(keyTime);
    EXPECT_LE(screen.keys().getWaitCount(), 2 + frames / GameManager::LONGEST_SLEEP + 2);
    ASSERT_EQ(still->keys.size(), 1u);
    EXPECT_EQ(still->keys[0].frame, frames);
    EXPECT_EQ(still->keys[0].when, at(keyTime));
    // The frame that took the key was shown at once; no step was lost on the way.
    const auto keyFrame = std::find_if(still->shown.begin(), still->shown.end(),
                                       [&](const Counter::Shown& s) { return s.frame == frames; });
    ASSERT_NE(keyFrame, still->shown.end());
    EXPECT_EQ(keyFrame->when, at(keyTime));
    expectEveryStep(*still);
}

TEST(FrameLoop, KeysGoToTheFrameThatAFixedLoopGivesThem) {
    struct Case {
        const char* name;
        int period;
        std::vector<milliseconds> times;
    };
    // Keys a frame or more apart, or together, as a player types.
    const std::vector<Case> cases = {
        {"still",
         0,
         {milliseconds(1), milliseconds(31), milliseconds(95000), milliseconds(95000),
          milliseconds(95030)}},
        {"walking",
         30,
         {milliseconds(100), milliseconds(899), milliseconds(930), milliseconds(4321)}},
        {"every frame", 1, {milliseconds(1), milliseconds(31), milliseconds(62)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VirtualClock clock;
        TestScreen screen(80, 24, &clock);
        auto* counter = new Counter(clock, test.period);
        for (milliseconds time : test.times) {
            screen.keys().pressAt(at(time), 'x');
        }
        screen.keys().pressAt(at(test.times.back() + milliseconds(300)), 'q');
        GameManager::getInstance().run(FRAME_MS);

        ASSERT_EQ(counter->keys.size(), test.times.size());
        for (size_t i = 0; i < test.times.size(); ++i) {
            EXPECT_EQ(counter->keys[i].frame, frameDueAt(test.times[i])) << i;
            EXPECT_EQ(counter->keys[i].when, at(test.times[i])) << i;
        }
        expectEveryStep(*counter);
    }
}

// Frame 300 is due at 9000 ms; the first key runs it early. The second goes to frame 301,
// which runs at once from frame 300's time on, and waits for that time before it.
TEST(FrameLoop, AKeyAfterAFrameRanEarlyGoesToTheNextFrameNoEarlierThanTheFirstOnesTime) {
    struct Case {
        const char* name;
        milliseconds first;
        milliseconds second;
        milliseconds secondAnswered;
    };
    const std::vector<Case> cases = {
        {"at the first one's time", milliseconds(8999), milliseconds(9000), milliseconds(9000)},
        {"before it", milliseconds(8975), milliseconds(8980), milliseconds(9000)},
        {"in the next period", milliseconds(8975), milliseconds(9010), milliseconds(9010)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VirtualClock clock;
        TestScreen screen(80, 24, &clock);
        auto* counter = new Counter(clock, 0);
        screen.keys().pressAt(at(test.first), '1');
        screen.keys().pressAt(at(test.second), '2');
        screen.keys().pressAt(at(milliseconds(9500)), 'q');
        GameManager::getInstance().run(FRAME_MS);

        ASSERT_EQ(counter->keys.size(), 2u);
        EXPECT_EQ(counter->keys[0].frame, 300);
        EXPECT_EQ(counter->keys[0].when, at(test.first));
        EXPECT_EQ(counter->keys[1].frame, 301);
        EXPECT_EQ(counter->keys[1].when, at(test.secondAnswered));
        // The grid is kept: the quit key still ends the game in the frame it is due in.
        EXPECT_EQ(GameManager::getInstance().getStepCount(), frameDueAt(milliseconds(9500)));
        expectEveryStep(*counter);
    }
}

// A signal that needs nothing done.
class HarmlessSignal : public SignalWatch {
public:
    void actOnPending() override { pending = false; }
    bool pending = false;
};

// Ten seconds of keys, window resizes or signals, as a held key or a dragged window gives
// them: the game runs at the grid's 33.3 frames a second all the same, so the walk keeps its
// 30 frames a step at 30 ms a frame.
TEST(FrameLoop, StormsOfKeysResizesAndSignalsKeepTheGridsPace) {
    enum class Kind { Key, Resize, Signal };
    struct Case {
        const char* name;
        Kind kind;
        int perSecond;
    };
    const std::vector<Case> cases = {
        {"keys at 100 a second", Kind::Key, 100},
        {"keys at 200 a second", Kind::Key, 200},
        {"keys at 1000 a second", Kind::Key, 1000},
        {"resizes at 100 a second", Kind::Resize, 100},
        {"signals at 100 a second", Kind::Signal, 100},
    };
    const milliseconds storm(10000);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VirtualClock clock;
        TestScreen screen(80, 24, &clock);
        auto* walk = new Counter(clock, 30);
        auto watch = std::make_unique<HarmlessSignal>();
        HarmlessSignal* signals = watch.get();
        GameManager::getInstance().setSignalWatch(std::move(watch));
        const long count = storm.count() * test.perSecond / 1000;
        for (long i = 0; i < count; ++i) {
            const TimePoint when =
                TimePoint{} + std::chrono::microseconds(i * 1000000 / test.perSecond);
            switch (test.kind) {
            case Kind::Key:
                screen.keys().pressAt(when, 'x');
                break;
            case Kind::Resize:
                screen.keys().interruptAt(when, [&screen, i] {
                    screen.display().setWindowSize(i % 2 == 0 ? 81 : 80, 24);
                    screen.keys().press(Keyboard::RESIZE);
                });
                break;
            case Kind::Signal:
                screen.keys().interruptAt(when, [signals] { signals->pending = true; });
                break;
            }
        }
        screen.keys().pressAt(at(storm), 'q');
        GameManager::getInstance().run(FRAME_MS);
        GameManager::getInstance().setSignalWatch(nullptr);

        const double framesPerSecond =
            static_cast<double>(GameManager::getInstance().getStepCount()) * 1000.0 /
            static_cast<double>(storm.count());
        EXPECT_NEAR(framesPerSecond, 1000.0 / FRAME_MS, 0.2);
        if (test.kind == Kind::Key) {
            EXPECT_EQ(static_cast<long>(walk->keys.size()), count);
        }
        expectEveryStep(*walk);
    }
}

TEST(FrameLoop, ChangesAreShownOnTheGridWithoutDrift) {
    for (int period : {1, 7, 30}) {
        SCOPED_TRACE(period);
        VirtualClock clock;
        TestScreen screen(80, 24, &clock);
        auto* counter = new Counter(clock, period);
        screen.keys().pressAt(at(milliseconds(10000L * FRAME_MS)), 'q');
        GameManager::getInstance().run(FRAME_MS);

        expectEveryStep(*counter);
        EXPECT_EQ(GameManager::getInstance().getStepCount(), 10000);
        long lastShown = -1;
        for (const Counter::Shown& shown : counter->shown) {
            ASSERT_EQ(shown.when, at(milliseconds(shown.frame * FRAME_MS)));
            lastShown = shown.frame;
        }
        EXPECT_GE(lastShown, 10000 - period - 1);
        // Every frame that changes the count is shown, and the one after it; no others.
        const long changes = 10000 / period;
        EXPECT_LE(static_cast<long>(counter->shown.size()), 2 * changes + 3);
        EXPECT_GE(static_cast<long>(counter->shown.size()), changes);
    }
}

// With the check on, every frame the loop lets pass unseen is drawn all the same: a counter
// that promises a frame too many is named in the log with the frame it changed; one that
// gives no promise is shown every frame, and breaks nothing.
TEST(FrameLoop, TheCheckNamesTheObjectThatBrokeItsPromise) {
    struct Case {
        const char* name;
        std::function<Counter*(const VirtualClock&)> make;
        std::string broken;
        // Of the 300 frames run.
        long leastShown;
        long mostShown;
    };
    const std::vector<Case> cases = {
        {"true to its word", [](const VirtualClock& clock) { return new Counter(clock, 30); }, "",
         10, 2 * 10 + 3},
        {"gives no promise", [](const VirtualClock& clock) { return new SilentCounter(clock, 30); },
         "", 300, 300},
        {"promises a frame too many",
         [](const VirtualClock& clock) { return new LateCounter(clock, 30); },
         "Frame 29 was let pass unseen but changes the screen: LateCounter draws otherwise than "
         "in frame 1",
         9, 2 * 10 + 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Journal lines;
        LogManager::getInstance().setLineListener(
            [&lines](const std::string& line) { lines.push_back(line); });
        VirtualClock clock;
        TestScreen screen(80, 24, &clock);
        GameManager& game = GameManager::getInstance();
        const Counter* counter = test.make(clock);
        screen.keys().pressAt(at(milliseconds(300 * FRAME_MS)), 'q');
        game.setPromiseCheck(GameManager::PromiseChecking::Note);
        game.run(FRAME_MS);
        LogManager::getInstance().setLineListener({});

        EXPECT_EQ(game.getBrokenPromise(), test.broken);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: " + test.broken),
                  test.broken.empty() ? 0 : 1);
        // The check draws too: the frames shown are the ones the display got.
        EXPECT_GE(screen.display().getPresentCount(), test.leastShown);
        EXPECT_LE(screen.display().getPresentCount(), test.mostShown);
        EXPECT_EQ(game.getStepCount(), 300);
        expectEveryStep(*counter);
    }
}

// Notes the times it was asked at while a signal was pending; ends the game on the second.
class SignalProbe : public SignalWatch {
public:
    explicit SignalProbe(const VirtualClock& clock) : clock(clock) {}
    void actOnPending() override {
        if (pending) {
            pending = false;
            actedAt.push_back(clock.now());
            if (actedAt.size() == 2) {
                GameManager::getInstance().setGameOver();
            }
        }
    }
    bool pending = false;
    std::vector<TimePoint> actedAt;

private:
    const VirtualClock& clock;
};

TEST(FrameLoop, ASignalWakesTheLoopAtOnce) {
    VirtualClock clock;
    TestScreen screen(80, 24, &clock);
    new Counter(clock, 0);
    auto watch = std::make_unique<SignalProbe>(clock);
    SignalProbe* probe = watch.get();
    GameManager::getInstance().setSignalWatch(std::move(watch));
    for (milliseconds time : {milliseconds(45000), milliseconds(45001)}) {
        screen.keys().interruptAt(at(time), [probe] { probe->pending = true; });
    }
    GameManager::getInstance().run(FRAME_MS);

    EXPECT_EQ(probe->actedAt,
              (std::vector<TimePoint>{at(milliseconds(45000)), at(milliseconds(45001))}));
    // The manager owns the probe: it goes only after the check.
    GameManager::getInstance().setSignalWatch(nullptr);
}

TEST(FrameLoop, AResizeWakesTheLoopBothWays) {
    VirtualClock clock;
    TestScreen screen(80, 24, &clock);
    auto* counter = new Counter(clock, 0);
    const milliseconds smaller(20005);
    const milliseconds larger(200017);
    screen.keys().interruptAt(at(smaller), [&screen] {
        screen.display().setWindowSize(40, 10);
        screen.keys().press(Keyboard::RESIZE);
    });
    screen.keys().interruptAt(at(larger), [&screen] {
        screen.display().setWindowSize(80, 24);
        screen.keys().press(Keyboard::RESIZE);
    });
    screen.keys().pressAt(at(larger + milliseconds(1000)), 'q');
    GameManager::getInstance().run(FRAME_MS);

    // Held from the first frame after the shrink: no step until the window is large again,
    // and then at once.
    const long heldFrom = frameDueAt(smaller);
    const auto resumed = std::find_if(counter->shown.begin(), counter->shown.end(),
                                      [&](const Counter::Shown& s) { return s.frame >= heldFrom; });
    ASSERT_NE(resumed, counter->shown.end());
    EXPECT_EQ(resumed->frame, heldFrom);
    EXPECT_EQ(resumed->when, at(larger));
    expectEveryStep(*counter);
}

TEST(FrameLoop, AStopIsNotMadeUpAndAnHourAtAStillScreenCatchesUpBoundedly) {
    VirtualClock clock;
    TestScreen screen(80, 24, &clock);
    auto* counter = new Counter(clock, 0);
    const milliseconds hour(3600 * 1000);
    screen.keys().pressAt(at(hour), 'x');
    // Stopped for an hour (Ctrl-Z) in the middle of the next minute: the signal is acted on
    // at once, and the process stops inside.
    struct Stop : SignalWatch {
        explicit Stop(VirtualClock& clock) : clock(clock) {}
        void actOnPending() override {
            if (pending) {
                pending = false;
                clock.advanceBy(std::chrono::hours(1));
            }
        }
        VirtualClock& clock;
        bool pending = false;
    };
    auto watch = std::make_unique<Stop>(clock);
    Stop* stop = watch.get();
    GameManager::getInstance().setSignalWatch(std::move(watch));
    screen.keys().interruptAt(at(hour + milliseconds(30000)), [stop] { stop->pending = true; });
    screen.keys().pressAt(at(2 * hour + milliseconds(60000)), 'y');
    screen.keys().pressAt(at(2 * hour + milliseconds(61000)), 'q');
    GameManager::getInstance().run(FRAME_MS);
    GameManager::getInstance().setSignalWatch(nullptr);

    // The hour of waiting was delivered, in bursts of at most a minute's frames.
    ASSERT_EQ(counter->keys.size(), 2u);
    EXPECT_EQ(counter->keys[0].frame, frameDueAt(hour));
    for (size_t i = 1; i < counter->shown.size(); ++i) {
        EXPECT_LE(counter->shown[i].frame - counter->shown[i - 1].frame,
                  GameManager::LONGEST_SLEEP + 1);
    }
    // The hour stopped was not: the next key comes a minute's frames after the first.
    EXPECT_NEAR(static_cast<double>(counter->keys[1].frame - counter->keys[0].frame),
                60000.0 / FRAME_MS, 5.0);
    expectEveryStep(*counter);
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
