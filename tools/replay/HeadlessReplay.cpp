/*
 * Plays a log through a real session whose display is in memory and whose keyboard is fed by the
 * replayer, then copies the replayer's findings into the result. Each turn of the loop runs one
 * frame, has the replayer check it, and then jumps over the frames in which a still world waits
 * for its next key.
 */
#include "tools/replay/HeadlessReplay.h"

#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/objects/Object.h"
#include "start/WalkSession.h"
#include "tools/replay/ReplayKeyboard.h"
#include "tools/replay/ReplayLog.h"

#include <memory>

using namespace engine;

HeadlessReplay HeadlessReplay::play(const ReplayLog& log) {
    HeadlessReplay result;
    Replayer replayer(log);
    WalkSession session(
        log.getSeed(), false,
        std::make_unique<MemoryDisplay>(WalkSession::SCREEN_COLUMNS, WalkSession::SCREEN_ROWS),
        std::make_unique<ReplayKeyboard>(replayer));
    GameManager& game = GameManager::getInstance();
    // A session without monsters counts as not started too: `started` stays false and only
    // startError is filled in.
    if (!session.isStarted() || session.getMonsterCount() == 0) {
        result.startError = session.isStarted() ? "no monster loads" : game.getStartError();
        return result;
    }
    result.started = true;
    const WorldManager& world = WorldManager::getInstance();
    while (!replayer.isOver() && !game.getGameOver()) {
        game.runFrames(1);
        ++result.framesRun;
        replayer.afterFrame();
        if (replayer.isOver() || world.getFramesUnchanged() != Object::NO_LIMIT) {
            continue;
        }
        // A still world with no key left has ended the replay in afterFrame.
        const long nextKey = replayer.nextKeyFrame();
        // With the step count at 100 and the next key at frame 5000, 4900 frames are skipped in
        // one call and framesRun does not grow.
        if (nextKey > game.getStepCount()) {
            game.skipStillFrames(nextKey - game.getStepCount());
        }
    }
    result.diverged = replayer.hasDiverged();
    result.whole = replayer.isWhole();
    result.divergence = replayer.getDivergence();
    result.ending = replayer.describeEnd();
    result.frames = replayer.getFrames();
    result.leftAtFrame = replayer.getLeftAtFrame();
    return result;
}
