// The sleeping frame loop against the plain fixed-rate loop, on a virtual clock: whole walks
// played by the simulator's key policies, with keys arriving at given times (after a
// player's pause, in bursts, stray ones mid-walk) and a window that shrinks and grows again.
// Both loops must deliver the same events in the same frames; every screen the sleeping loop
// shows must be the fixed loop's screen of that frame, shown no later; and no change of the
// screen may go unseen.
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/VirtualClock.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"
#include "start/GameStartup.h"
#include "start/TopScene.h"
#include "tests/tools/GameFolder.h"
#include "tests/tools/SanitizedShare.h"
#include "tools/simulator/KeyPolicy.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

using std::chrono::microseconds;
using TimePoint = Clock::TimePoint;
constexpr int FRAME_MS = 30;
constexpr long LONGEST_GAME = 40000;

TimePoint dueAt(long frame) {
    return TimePoint{} + std::chrono::milliseconds(frame * FRAME_MS);
}

// Keeps every screen shown while the window is large enough, with its frame and time.
class RecordingDisplay : public MemoryDisplay {
public:
    struct Shown {
        long frame;
        TimePoint when;
        std::string text;
    };
    explicit RecordingDisplay(const Clock& clock) : MemoryDisplay(80, 41), clock(clock) {}
    void present(const Canvas& frame) override {
        MemoryDisplay::present(frame);
        if (isLargeEnough()) {
            shown.push_back({GameManager::getInstance().getStepCount(), clock.now(), getText()});
        }
    }
    std::vector<Shown> shown;

private:
    const Clock& clock;
};

// Writes down every key and step the world hears, with the frame. It draws nothing.
class Journal : public Object {
public:
    int getFramesUnchanged() const override { return ownPromise<Journal>(NO_LIMIT); }
    int eventHandler(const Event* event) override {
        const long frame = GameManager::getInstance().getStepCount();
        if (const auto* key = dynamic_cast<const EventKeyboard*>(event)) {
            lines.push_back("key " + std::to_string(key->getKey()) + " @" + std::to_string(frame));
        } else if (dynamic_cast<const EventStep*>(event) != nullptr) {
            lines.push_back("step " + std::to_string(frame));
        }
        return 0;
    }
    std::vector<std::string> lines;
};

// One walk set up as the game sets it up, on a recording display and scripted keys.
class Walk {
public:
    Walk(unsigned seed, VirtualClock& clock, const std::string& logFile)
        : startup(setup(seed, clock, logFile)) {
        EXPECT_TRUE(startup.isReady()) << startup.getError();
        walk = startup.getWalk();
        journal = new Journal();
    }
    ~Walk() { startup.tearDown(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Where the walk ended: frames, steps, gold and health.
    std::string state() const {
        PartyManager& party = PartyManager::getInstance();
        // A lost walk is gone with its scene.
        const bool walking = WorldManager::getInstance().containsObject(walk);
        std::string text = "frames " + std::to_string(GameManager::getInstance().getStepCount()) +
                           " steps " + (walking ? std::to_string(walk->getSteps()) : "-") +
                           " gold " + std::to_string(party.getTreasure());
        for (unsigned i = 0; i < party.getPartySize(); ++i) {
            text += " " + std::to_string(party.getPartyMember(static_cast<int>(i))->getHealth());
        }
        return text;
    }

    RecordingDisplay* display = nullptr;
    ScriptedKeyboard* keyboard = nullptr;
    DungeonScene* walk = nullptr;
    Journal* journal = nullptr;

private:
    // The game's own start-up, its log written to `logFile`, every frame drawn whatever an
    // earlier walk in this process asked for.
    GameStartup::Setup setup(unsigned seed, VirtualClock& clock, const std::string& logFile) {
        LogManager::getInstance().setLogFileName(logFile);
        auto recording = std::make_unique<RecordingDisplay>(clock);
        auto scripted = std::make_unique<ScriptedKeyboard>(&clock);
        display = recording.get();
        keyboard = scripted.get();
        GameStartup::Setup setup;
        setup.seed = seed;
        setup.display = std::move(recording);
        setup.keyboard = std::move(scripted);
        setup.clock = &clock;
        return setup;
    }

    GameStartup startup;
};

// The log without the frame loop's own timing lines.
std::string gameLog(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        if (line.find("First frame shown") == std::string::npos &&
            line.find("Frames: ") == std::string::npos) {
            text += line + "\n";
        }
    }
    std::remove(file.c_str());
    return text;
}

// What happens when: keys, and window changes (columns, rows).
struct Arrival {
    TimePoint when;
    int key;
    int columns = 0;
    int rows = 0;
};

struct Outcome {
    std::vector<std::string> journal;
    std::vector<RecordingDisplay::Shown> shown;
    std::string state;
    std::string log;
};

// The fixed-rate loop: one frame every 30 ms, each taking what arrived since the last. The
// policy plays; its keys arrive after a pause, and the script of arrivals is written down.
Outcome playFixed(unsigned seed, AttackerChoice attacker, std::vector<Arrival>& script) {
    VirtualClock clock;
    const std::string logFile = "/tmp/frame-loop-fixed-" + std::to_string(getpid()) + ".log";
    Walk walk(seed, clock, logFile);
    KeyPolicy policy(attacker, AnswerChoice::Random, seed);
    TopScene top;
    std::mt19937 player(seed * 7919u + 1u);
    auto chance = [&player](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(player) < percent;
    };
    // A time within the frame's period, the one taken already when something else arrives
    // in that period: a player's keys come a frame or more apart, or together.
    std::map<long, TimePoint> taken;
    auto arriveFor = [&player, &taken](long frame) {
        const microseconds offset(
            std::uniform_int_distribution<int>(0, FRAME_MS * 1000 - 1)(player));
        return taken.emplace(frame, dueAt(frame) - offset).first->second;
    };
    const long shrinkAt = chance(60) ? std::uniform_int_distribution<long>(50, 1500)(player) : -1;
    long endSeenAt = -1;
    long pendingUntil = -1;
    size_t next = 0;
    GameManager& game = GameManager::getInstance();
    for (long frame = 0; frame < LONGEST_GAME && !game.getGameOver(); ++frame) {
        const int key = policy.chooseKey();
        if (key != KeyPolicy::NO_KEY && frame > pendingUntil) {
            // A pause of no time, a few frames or many seconds before the key arrives.
            long pause = chance(70) ? std::uniform_int_distribution<long>(0, 3)(player)
                                    : std::uniform_int_distribution<long>(4, 600)(player);
            pendingUntil = frame + pause;
            const TimePoint when = arriveFor(pendingUntil);
            script.push_back({when, key});
            if (chance(15)) {
                script.push_back({when, chance(50) ? key : ' '});
            }
        } else if (key == KeyPolicy::NO_KEY && frame > pendingUntil && chance(1)) {
            script.push_back({arriveFor(frame), 'x'});
        }
        if (frame == shrinkAt) {
            script.push_back({arriveFor(frame), Keyboard::RESIZE, 60, 30});
            const long heldFor = std::uniform_int_distribution<long>(1, 400)(player);
            script.push_back({arriveFor(frame + heldFor), Keyboard::RESIZE, 80, 41});
        }
        if (top.look(), top.isEndScreen() && endSeenAt < 0) {
            endSeenAt = frame;
        }
        if (endSeenAt >= 0 && frame == endSeenAt + 60) {
            script.push_back({arriveFor(frame), 'q'});
        }
        std::stable_sort(script.begin() + static_cast<long>(next), script.end(),
                         [](const Arrival& a, const Arrival& b) { return a.when < b.when; });
        // Everything that arrived by this frame's time, in order.
        clock.advanceTo(dueAt(frame));
        for (; next < script.size() && script[next].when <= dueAt(frame); ++next) {
            if (script[next].columns > 0) {
                walk.display->setWindowSize(script[next].columns, script[next].rows);
            }
            walk.keyboard->press(script[next].key);
        }
        game.runFrames(1);
    }
    EXPECT_TRUE(game.getGameOver()) << "the walk did not end within " << LONGEST_GAME;
    return {walk.journal->lines, walk.display->shown, walk.state(), gameLog(logFile)};
}

// The sleeping loop, run by GameManager::run on the same script.
Outcome playSleeping(unsigned seed, const std::vector<Arrival>& script, long* waits) {
    VirtualClock clock;
    const std::string logFile = "/tmp/frame-loop-sleeping-" + std::to_string(getpid()) + ".log";
    Walk walk(seed, clock, logFile);
    for (const Arrival& arrival : script) {
        if (arrival.columns > 0) {
            RecordingDisplay* display = walk.display;
            ScriptedKeyboard* keyboard = walk.keyboard;
            walk.keyboard->interruptAt(arrival.when, [display, keyboard, arrival] {
                display->setWindowSize(arrival.columns, arrival.rows);
                keyboard->press(arrival.key);
            });
        } else {
            walk.keyboard->pressAt(arrival.when, arrival.key);
        }
    }
    // Every frame let pass unseen is drawn all the same, and must be the frame shown before.
    GameManager::getInstance().setPromiseCheck(GameManager::PromiseChecking::Note);
    GameManager::getInstance().run(FRAME_MS);
    EXPECT_EQ(GameManager::getInstance().getBrokenPromise(), "");
    *waits = walk.keyboard->getWaitCount();
    return {walk.journal->lines, walk.display->shown, walk.state(), gameLog(logFile)};
}

// Empty when both are the same; otherwise where they part, with the lines around it.
std::string firstDifference(const std::vector<std::string>& got,
                            const std::vector<std::string>& expected) {
    size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) {
        ++at;
    }
    if (at == got.size() && at == expected.size()) {
        return "";
    }
    std::string text = "at line " + std::to_string(at) + ":";
    for (size_t i = at >= 3 ? at - 3 : 0; i < at + 4; ++i) {
        text += "\n  " + (i < got.size() ? got[i] : std::string("-")) + "  |  " +
                (i < expected.size() ? expected[i] : std::string("-"));
    }
    return text;
}

class FrameLoopEquivalence : public ::testing::TestWithParam<AttackerChoice> {
protected:
    FrameLoopEquivalence() { EXPECT_TRUE(folder.wasEntered()); }

private:
    GameFolder folder;
};

TEST_P(FrameLoopEquivalence, SleepingLoopPlaysTheFixedLoopsGame) {
    long framesInAll = 0;
    long wakeUpsInAll = 0;
    // Each seed plays a whole game twice.
    for (unsigned seed = 1; seed <= 40 / SANITIZED_SHARE; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<Arrival> script;
        const Outcome fixed = playFixed(seed, GetParam(), script);
        long waits = 0;
        const Outcome sleeping = playSleeping(seed, script, &waits);

        ASSERT_EQ(firstDifference(sleeping.journal, fixed.journal), "");
        EXPECT_EQ(sleeping.state, fixed.state);
        EXPECT_EQ(sleeping.log, fixed.log);

        // The fixed loop's screen and time of each frame.
        std::map<long, const RecordingDisplay::Shown*> fixedScreens;
        for (const RecordingDisplay::Shown& shown : fixed.shown) {
            fixedScreens.emplace(shown.frame, &shown);
        }
        std::map<long, bool> shownFrames;
        for (const RecordingDisplay::Shown& shown : sleeping.shown) {
            auto same = fixedScreens.find(shown.frame);
            ASSERT_NE(same, fixedScreens.end()) << "frame " << shown.frame;
            ASSERT_EQ(shown.text, same->second->text) << "frame " << shown.frame;
            ASSERT_LE(shown.when, same->second->when) << "frame " << shown.frame;
            shownFrames[shown.frame] = true;
        }
        const std::string* before = nullptr;
        for (const RecordingDisplay::Shown& shown : fixed.shown) {
            if (before != nullptr && shown.text != *before) {
                ASSERT_TRUE(shownFrames.count(shown.frame)) << "change unseen at " << shown.frame;
            }
            before = &shown.text;
        }
        framesInAll += static_cast<long>(fixed.shown.size());
        wakeUpsInAll += waits;
    }
    // Not a target, a sanity check that the loop slept at all: far fewer waits than frames.
    EXPECT_LT(wakeUpsInAll * 4, framesInAll);
}

INSTANTIATE_TEST_SUITE_P(Policies, FrameLoopEquivalence,
                         ::testing::Values(AttackerChoice::Strongest, AttackerChoice::Random,
                                           AttackerChoice::FirstAlive));

} // namespace
