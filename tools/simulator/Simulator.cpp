/*
 * Runs walks one after another and adds their records to a Summary. run calls playWalk for each
 * index; playWalk derives the seed and, when replays are wanted, wraps playSeed between starting
 * and shutting down the log. playSeed owns the session, policy and recorder of one walk and drives
 * them frame by frame. A replay failure is left in replayError, which run tests before starting
 * the next walk.
 */
#include "tools/simulator/Simulator.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "engine/input/ScriptedKeyboard.h"
#include "start/WalkSession.h"
#include "tools/simulator/KeyPolicy.h"
#include "tools/simulator/WalkRecorder.h"

#include <cstdio>
#include <cstdlib>

Simulator::Simulator(SimOptions options) : options(std::move(options)) {}

int Simulator::loadableMonsters() {
    // Seed 0 and no drawing; the session lives only for this call. A game that does not start
    // counts as 0 monsters.
    WalkSession session(0, false);
    return session.isStarted() ? session.getMonsterCount() : 0;
}

WalkRecord Simulator::playWalk(long index) {
    // Unsigned arithmetic wraps: with seed 4294967295, walk 1 is played with seed 0.
    const unsigned seed = options.seed + static_cast<unsigned>(index);
    if (options.replayDir.empty()) {
        return playSeed(index, seed);
    }
    // The walk's log, as the game would write it, so that the walk can be replayed.
    engine::LogManager& log = engine::LogManager::getInstance();
    const std::string path = options.replayDir + "/walk-" + std::to_string(seed) + ".log";
    log.setLogFileName(path);
    const bool opened = log.startUp() == 0;
    // The header carries the seed and must come before the walk's own lines, so it is written
    // between startUp and playSeed.
    GameStartup::writeLogHeader(seed);
    WalkRecord record = playSeed(index, seed);
    log.shutDown();
    // Read after shutDown, so that errors from the last writes can be seen too. If the file did
    // not open, the opening error is taken instead.
    const std::string& why = opened ? log.getWriteError() : log.getError();
    if (!why.empty()) {
        replayError = "cannot write the replay '" + engine::printableText(path) + "': " + why;
    }
    // For Lost the test is "not won", so a walk that is neither won nor lost is kept as well.
    const bool wanted =
        options.saved == SavedWalks::All || (record.won == (options.saved == SavedWalks::Won));
    // A replay cut short is no replay; a file that was never opened is not ours to remove.
    if (opened && (!wanted || !why.empty())) {
        std::remove(path.c_str());
    }
    return record;
}

WalkRecord Simulator::playSeed(long index, unsigned seed) {
    WalkSession session(seed, options.draw, options.windowRows);
    // The empty record still goes back to run, which counts it as a walk.
    if (!session.isStarted()) {
        return {};
    }
    // The policy draws from a generator of its own, seeded apart from the game's.
    KeyPolicy policy(options.attacker, options.answers, seed ^ 0x9e3779b9u);
    WalkRecorder recorder(session.getWalk());
    engine::GameManager& game = engine::GameManager::getInstance();
    for (long frame = 0; frame < FRAME_LIMIT; ++frame) {
        // The order matters: the policy looks, the key is pressed, the recorder notes the state
        // before the frame, the frame runs, and only then can afterFrame tell whether the walk is
        // over.
        const int key = policy.chooseKey();
        if (key != KeyPolicy::NO_KEY) {
            session.getKeyboard().press(key);
            if (keyListener) {
                keyListener(key);
            }
        }
        recorder.beforeFrame(key);
        game.runFrames(1);
        if (frameListener) {
            frameListener(index, frame);
        }
        if (recorder.afterFrame()) {
            break;
        }
    }
    return recorder.takeRecord();
}

Summary Simulator::run(const std::function<void(long, long)>& progress,
                       const volatile std::sig_atomic_t* stop) {
    Summary summary;
    // The conditions are tested between walks, so a walk under way is finished and counted,
    // including the one whose replay failed.
    for (long i = 0; i < options.games && (stop == nullptr || *stop == 0) && replayError.empty();
         ++i) {
        summary.add(playWalk(i));
        if (progress) {
            progress(i + 1, options.games);
        }
    }
    return summary;
}
