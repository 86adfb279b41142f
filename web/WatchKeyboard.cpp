#include "web/WatchKeyboard.h"

#include "engine/core/GameManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/web/PageBridge.h"
#include "web/WatchClock.h"

using namespace engine;

namespace {

// How long a held game waits for the watcher at a time, in milliseconds.
constexpr double HELD_WAIT_MS = 1000;

} // namespace

WatchKeyboard::WatchKeyboard(GameCode code, WatchClock& clock, void (*tell)(bool, int))
    : code(std::move(code)), clock(clock), tell(tell) {}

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
    const long frame = game.getStepCount();
    if (nextKey < code.keys.size()) {
        if (code.keys[nextKey].frame != frame) {
            return NO_KEY;
        }
        return code.keys[nextKey++].code;
    }
    if (code.leftAtFrame >= 0 && frame >= code.leftAtFrame) {
        // The player left here (q, then y): the game ends as it did then.
        game.setGameOver();
    }
    return NO_KEY;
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
        // Called by name, not through the Clock interface: the page unwinds only calls it can
        // see (web/CMakeLists.txt).
        clock.WatchClock::sleepUntil(deadline);
    }
    return page::hasKey();
}
