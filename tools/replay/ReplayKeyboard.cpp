/*
 * Hands the recorded keys to the engine and, when there is a terminal, serves the watcher's keys
 * first. readKey leads: it notices the end of the replay, lets readWatcher deal with pausing and
 * stopping, and only then asks the replayer for a key. A pause is held inside readWatcher, so the
 * frame that asked for a key does not go on until the pause ends.
 */
#include "tools/replay/ReplayKeyboard.h"

#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/terminal/Signals.h"
#include "scenes/KeyHint.h"
#include "start/WatchPace.h"
#include "tools/replay/Replayer.h"

#include <poll.h>
#include <unistd.h>

using namespace engine;

namespace {

// The longest a pause sleeps, in milliseconds, before it shows the screen again and looks for
// signals.
constexpr int PAUSE_POLL_MS = 30;

} // namespace

ReplayKeyboard::ReplayKeyboard(Replayer& replayer, std::unique_ptr<Keyboard> terminal)
    : replayer(replayer), terminal(std::move(terminal)) {}

void ReplayKeyboard::nameKeysIn(KeyHint* shownIn, WatchPace* watchPace) {
    hint = shownIn;
    pace = watchPace;
    nameKeys(false);
}

void ReplayKeyboard::nameKeys(bool shown) {
    if (hint == nullptr) {
        return;
    }
    // atEnd is asked first because the end of the replay sets paused as well.
    hint->nameWatcherKeys(atEnd    ? "space leave"
                          : paused ? waited + "space go on  q stop"
                                   : waited + "space pause  q stop");
    if (shown) {
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
    }
}

int ReplayKeyboard::open() {
    return terminal ? terminal->open() : 0;
}

void ReplayKeyboard::close() {
    if (terminal) {
        terminal->close();
    }
}

// Needs a terminal. NO_KEY is also the answer after q, so readKey looks at stoppedByWatcher to
// tell the two apart.
int ReplayKeyboard::readWatcher() {
    for (;;) {
        // Waiting keys are all read before the pause is looked at: two quick presses of the space
        // bar cancel out.
        for (int key = terminal->readKey(); key != NO_KEY; key = terminal->readKey()) {
            if (key == RESIZE || key == END_OF_INPUT) {
                return key; // the engine's to handle, as in the game
            }
            if (key == 'q' || key == 'Q' || key == ESCAPE) {
                // Leaving the last screen is not a stop, as the replay has run to its end by then.
                stoppedByWatcher = !atEnd;
                paused = false;
                GameManager::getInstance().setGameOver();
                return NO_KEY;
            }
            if (key == ' ' && atEnd) {
                GameManager::getInstance().setGameOver();
                return NO_KEY;
            }
            if (key == ' ') {
                paused = !paused;
                nameKeys(paused);
            }
        }
        // A signal is the frame loop's to handle; it runs one frame to get there.
        if (!paused || Signals::anyPending() || GameManager::getInstance().getGameOver()) {
            return NO_KEY;
        }
        GraphicsManager::getInstance().showAgain();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        poll(&input, 1, PAUSE_POLL_MS);
    }
}

bool ReplayKeyboard::waitForKey(TimePoint deadline) {
    return terminal ? terminal->waitForKey(deadline) : true;
}

int ReplayKeyboard::readKey() {
    if (terminal && replayer.isOver() && !atEnd) {
        // The last screen stays until the watcher has seen it.
        atEnd = true;
        // Makes readWatcher hold this screen, just as it does for a pause.
        paused = true;
        nameKeys(true);
    }
    if (terminal) {
        const int watcher = readWatcher();
        if (watcher != NO_KEY || stoppedByWatcher) {
            return watcher;
        }
    }
    // Keys that reached the world were never read while the window was too small.
    if (!GraphicsManager::getInstance().isScreenLargeEnough()) {
        return NO_KEY;
    }
    const long stillFor = pace != nullptr && !replayer.isOver() ? pace->shortenStillStretch() : 0;
    if (stillFor > 0) {
        waited = "the game waited " + WatchPace::describeWait(stillFor) + " here  ";
        nameKeys(false);
    }
    const int key = replayer.nextKey();
    // The wait is named until the key that ends it is handed over, then the hint goes back to the
    // plain keys.
    if (key != NO_KEY && !waited.empty()) {
        waited.clear();
        nameKeys(false);
    }
    return key;
}
