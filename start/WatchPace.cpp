/*
 * Ties the frame loop to the next recorded key: getFramesUnchanged limits how long the loop may
 * sleep, and shortenStillStretch skips most of a long wait. Both ask nextDue afresh on each call.
 */
#include "start/WatchPace.h"

#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "start/GameStartup.h"

#include <cstdio>
#include <utility>

using namespace engine;

WatchPace::WatchPace(std::function<long()> nextDue, bool sleeps)
    : nextDue(std::move(nextDue)), sleeps(sleeps) {
    setType("WatchPace");
}

int WatchPace::getFramesUnchanged() const {
    const long due = nextDue();
    if (!sleeps || due < 0) {
        // Nothing left to wake for: the game's own objects say how long it may sleep.
        return sleeps ? NO_LIMIT : 0;
    }
    // With a key due at frame 100 and the count at 40 this gives 59, so the loop is awake for
    // frame 100. The cap stays below NO_LIMIT, which would mean no wake-up at all.
    const long left = due - GameManager::getInstance().getStepCount() - 1;
    return left <= 0 ? 0 : left < NO_LIMIT ? static_cast<int>(left) : NO_LIMIT - 1;
}

bool WatchPace::othersStill() const {
    for (const Object* object : WorldManager::getInstance().getAllObjects()) {
        // This object is left out because its own limit for a pending key would make the answer
        // false.
        if (object != this && object->getFramesUnchanged() != NO_LIMIT) {
            return false;
        }
    }
    return true;
}

long WatchPace::shortenStillStretch() {
    const long due = nextDue();
    GameManager& game = GameManager::getInstance();
    const long wait = due - game.getStepCount();
    if (due < 0 || wait <= LONGEST_STILL || !othersStill()) {
        return 0;
    }
    // A wait of 1000 frames skips 900, leaves 100 to be shown and returns 1000.
    game.skipStillFrames(wait - LONGEST_STILL);
    return wait;
}

std::string WatchPace::describeWait(long frames) {
    const double seconds = static_cast<double>(frames) * GameStartup::FRAME_TIME / 1000;
    char said[32];
    if (seconds < 60) {
        std::snprintf(said, sizeof said, "%.1f s", seconds);
    } else if (seconds < 3600) {
        std::snprintf(said, sizeof said, "%.0f min", seconds / 60);
    } else if (seconds < 86400) {
        std::snprintf(said, sizeof said, "%.1f hours", seconds / 3600);
    } else {
        std::snprintf(said, sizeof said, "%.1f days", seconds / 86400);
    }
    return said;
}
