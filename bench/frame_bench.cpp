// Frames and walks per second of the game run headless on the 80 x 41 memory display.
// Figures only: nothing here passes or fails on speed.
#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/core/VirtualClock.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/InputManager.h"
#include "engine/input/ScriptedKeyboard.h"
#include "scenes/SceneManager.h"
#include "start/TopScene.h"
#include "start/WalkSession.h"
#include "tools/replay/HeadlessReplay.h"
#include "tools/replay/ReplayLog.h"
#include "tools/simulator/KeyPolicy.h"
#include "tools/simulator/Simulator.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using engine::GameManager;

namespace {

// The monsters are read from the project folder.
bool enterGameFolder() {
    static const bool entered = chdir(GAME_DATA_DIR) == 0;
    return entered;
}

// A walk played by the "strongest" player, one key at most per frame, as dungeon-sim does.
class PlayedWalk {
public:
    PlayedWalk(unsigned seed, bool drawing)
        : policy(AttackerChoice::Strongest, AnswerChoice::Random, seed) {
        session = std::make_unique<WalkSession>(seed, drawing);
    }

    // One frame; false once an end screen is on top.
    bool frame() {
        const int key = policy.chooseKey();
        if (key != KeyPolicy::NO_KEY) {
            session->getKeyboard().press(key);
        }
        GameManager::getInstance().runFrames(1);
        top.look();
        return !top.isEndScreen();
    }

private:
    KeyPolicy policy;
    std::unique_ptr<WalkSession> session;
    TopScene top;
};

// Frames of walks; a walk that ends is replaced by a new one outside the timing.
// Arguments: drawing off (0) or on (1); the game's log off (0) or written to a file (1), with
// a line for each key as the game writes it.
void BM_WalkFrame(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    const bool drawing = state.range(0) != 0;
    engine::LogManager& log = engine::LogManager::getInstance();
    if (state.range(1) != 0) {
        log.setLogFileName("/tmp/frame_bench-" + std::to_string(getpid()) + ".log");
        log.startUp();
        log.setFlush(true);
    }
    unsigned seed = 1;
    auto walk = std::make_unique<PlayedWalk>(seed, drawing);
    for (auto _ : state) {
        if (!walk->frame()) {
            state.PauseTiming();
            walk.reset();
            walk = std::make_unique<PlayedWalk>(++seed, drawing);
            state.ResumeTiming();
        }
    }
    walk.reset();
    if (state.range(1) != 0) {
        log.shutDown();
        std::remove(log.getLogFileName().c_str());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalkFrame)->ArgNames({"drawing", "log"})->Args({0, 0})->Args({0, 1})->Args({1, 0});

// Drawing alone: every object drawn into the back buffer and the frame shown, on the walk's
// screen (argument 0) and on a battle's (argument 1).
void BM_DrawFrame(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    WalkSession session(1, true);
    GameManager::getInstance().runFrames(20);
    if (state.range(0) != 0) {
        auto* battle = new Battle();
        battle->addMonster(MonsterManager::getInstance().getMonster("dragon"));
        SceneManager::push(battle);
        GameManager::getInstance().runFrames(2);
    }
    engine::WorldManager& world = engine::WorldManager::getInstance();
    engine::GraphicsManager& graphics = engine::GraphicsManager::getInstance();
    for (auto _ : state) {
        world.draw();
        graphics.swapBuffers();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFrame)->ArgName("battle")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Whole walks as dungeon-sim plays them (start-up, every frame, the record, shut-down).
// Argument: drawing off (0) or on (1).
void BM_WholeWalk(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    SimOptions options;
    options.draw = state.range(0) != 0;
    Simulator simulator(options);
    long walk = 0;
    long frames = 0;
    for (auto _ : state) {
        WalkRecord record = simulator.playWalk(walk++);
        frames += record.frames;
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["walks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeWalk)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Key to screen: the game waits at the walk's first message, question or battle, still for
// the argument's seconds (on a virtual clock, so the sleep itself takes no time); then a key
// arrives. Timed: from the wait's return with the key to the frame that took it shown, the
// frames that fell due meanwhile delivered first.
class TimedKeyboard : public engine::ScriptedKeyboard {
public:
    using ScriptedKeyboard::ScriptedKeyboard;
    bool waitForKey(TimePoint deadline) override {
        const bool woken = ScriptedKeyboard::waitForKey(deadline);
        wokenAt = std::chrono::steady_clock::now();
        return woken;
    }
    std::chrono::steady_clock::time_point wokenAt;
};

void BM_KeyToScreen(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    unsigned seed = 1;
    for (auto _ : state) {
        engine::VirtualClock clock;
        WalkSession session(++seed, true, WalkSession::SCREEN_ROWS, &clock);
        auto timed = std::make_unique<TimedKeyboard>(&clock);
        TimedKeyboard* keys = timed.get();
        engine::InputManager::getInstance().setKeyboard(std::move(timed));
        GameManager& game = GameManager::getInstance();
        while (session.getWalk()->getCurrentEvent() == nullptr) {
            game.runFrames(1);
        }
        const auto keyTime = clock.now() + std::chrono::seconds(state.range(0));
        keys->pressAt(keyTime, ' ');
        // q asks first: y answers, and the run ends.
        keys->pressAt(keyTime, 'q');
        keys->pressAt(keyTime, 'y');
        game.run(30);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - keys->wokenAt)
                .count());
    }
}
BENCHMARK(BM_KeyToScreen)
    ->ArgName("still_s")
    ->Arg(1)
    ->Arg(60)
    ->Arg(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Whole recorded games (tests/replays) played again headless and checked line by line, as
// dungeon-replay does; to set beside BM_WholeWalk.
void BM_ReplayGame(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    std::vector<ReplayLog> games;
    for (const auto& entry : std::filesystem::directory_iterator("tests/replays")) {
        ReplayLog log;
        std::string error;
        if (entry.path().extension() == ".log" && log.read(entry.path().string(), error)) {
            games.push_back(std::move(log));
        }
    }
    if (games.empty()) {
        state.SkipWithError("no recorded game in tests/replays");
        return;
    }
    size_t next = 0;
    long frames = 0;
    for (auto _ : state) {
        const HeadlessReplay replay = HeadlessReplay::play(games[next++ % games.size()]);
        if (!replay.started || !replay.whole) {
            state.SkipWithError("a recorded game does not replay");
            return;
        }
        frames += replay.frames;
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayGame)->Unit(benchmark::kMillisecond);

// What a key costs the frame it arrives in: its line, written and flushed as the game does.
void BM_KeyLine(benchmark::State& state) {
    engine::LogManager& log = engine::LogManager::getInstance();
    log.setLogFileName("/tmp/frame_bench-" + std::to_string(getpid()) + ".log");
    log.startUp();
    log.setFlush(true);
    long frame = 0;
    for (auto _ : state) {
        log.writeLog("%s", engine::ReplayLines::keyLine(32, ++frame).c_str());
    }
    log.shutDown();
    std::remove(log.getLogFileName().c_str());
}
BENCHMARK(BM_KeyLine);

// Starting and stopping the game's managers for one walk (the monsters read from disk).
void BM_WalkSetUp(benchmark::State& state) {
    if (!enterGameFolder()) {
        state.SkipWithError("no game folder");
        return;
    }
    for (auto _ : state) {
        WalkSession session(1, false);
        benchmark::DoNotOptimize(session.getWalk());
    }
}
BENCHMARK(BM_WalkSetUp)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
