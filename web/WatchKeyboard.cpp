#include "web/WatchKeyboard.h"

#include "engine/core/GameManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/web/PageBridge.h"
#include "start/CodeEnd.h"
#include "start/WatchPace.h"
#include "web/WatchClock.h"

using namespace engine;

namespace {

// How long a held game waits for the watcher at a time, in milliseconds.
constexpr double HELD_WAIT_MS = 1000;

} // namespace

WatchKeyboard::WatchKeyboard(GameCode code, WatchClock& clock, void (*tell)(bool, int),
                             void (*tellWait)(long))
    : code(std::move(code)), clock(clock), tell(tell), tellWait(tellWait) {}

int WatchKeyboard::readWatcher() {
    for (int key = page::takeKey(); key != NO_KEY; key = page::takeKey()) {
        if (key == RESIZE) {
            return key;
        }
        if (key == ' ') {
            held = !held;
            clock.hold(held);
        } else if (key == 'f' || key == 'F') {
            clock.setSpeed(clock.getSpeed() == FAST ? 1 : FAST);
        } else {
            continue;
        }
        tell(held, clock.getSpeed());
    }
    return NO_KEY;
}

void WatchKeyboard::hearLine(const std::string& line) {
    if (keyAwaited && line == awaitedLine) {
        keyAwaited = false;
    }
}

long WatchKeyboard::nextDue() const {
    if (nextKey < code.keys.size()) {
        return code.keys[nextKey].frame;
    }
    return code.leftAtFrame;
}

void WatchKeyboard::judge(long frame) {
    GameManager& game = GameManager::getInstance();
    if (keyAwaited) {
        const GameCode::Key& key = code.keys[nextKey - 1];
        stopped = CodeEnd::notTaken(key.code, nextKey, key.frame);
        game.setGameOver();
        return;
    }
    top.look();
    switch (CodeEnd::after(nextKey < code.keys.size(), code.leftAtFrame, frame, top.isEndScreen(),
                           pace != nullptr && pace->othersStill())) {
    case CodeEnd::EndScreen:
    case CodeEnd::Left:
        // The player left here (q, then y), or the game is at its last screen: it ends as it did.
        game.setGameOver();
        break;
    case CodeEnd::OutOfKeys:
        stopped = CodeEnd::OUT_OF_KEYS;
        game.setGameOver();
        break;
    case CodeEnd::Playing:
        break;
    }
}

int WatchKeyboard::readKey() {
    if (resizeWaiting) {
        resizeWaiting = false;
        return RESIZE;
    }
    const int watcher = readWatcher();
    if (watcher != NO_KEY) {
        return watcher;
    }
    // Keys that reached the world were never read while the window was too small.
    if (!GraphicsManager::getInstance().isScreenLargeEnough()) {
        return NO_KEY;
    }
    GameManager& game = GameManager::getInstance();
    judge(game.getStepCount());
    if (game.getGameOver()) {
        return NO_KEY;
    }
    const long waited = pace != nullptr ? pace->shortenStillStretch() : 0;
    if (waited > 0) {
        tellWait(waited);
    }
    const long frame = game.getStepCount();
    if (nextKey >= code.keys.size() || code.keys[nextKey].frame != frame) {
        return NO_KEY;
    }
    const GameCode::Key& key = code.keys[nextKey++];
    keyAwaited = true;
    awaitedLine = ReplayLines::keyLine(key.code, frame);
    return key.code;
}

// Every frame runs (the watch's pace), so a wait is never longer than a frame: a plain sleep, and
// the watcher's keys read at the next frame. Held, the game waits here, between two frames, for
// the watcher to let it go on: only the frame loop's own wait gives control to the browser.
bool WatchKeyboard::waitForKey(TimePoint deadline) {
    for (;;) {
        if (readWatcher() == RESIZE) {
            resizeWaiting = true;
            return true;
        }
        if (!held) {
            break;
        }
        page::waitForKey(HELD_WAIT_MS);
    }
    if (!page::hasKey()) {
        clock.sleepUntil(deadline);
    }
    return page::hasKey();
}
