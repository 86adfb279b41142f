#pragma once

#include "engine/input/Keyboard.h"

#include <memory>
#include <string>

class KeyHint;
class Replayer;
class WatchPace;

// The keyboard of a replay: the recorded keys, each in its frame. Given the terminal's
// keyboard as well (watching a replay), it also listens to the watcher: the space bar pauses
// and resumes, q or Esc stop watching, and resizes go to the display as in the game; once the
// replay is over its last screen stays until the space bar (or q). The watcher's keys never
// reach the game.
class ReplayKeyboard : public engine::Keyboard {
public:
    explicit ReplayKeyboard(Replayer& replayer, std::unique_ptr<Keyboard> terminal = nullptr);

    int open() override;
    void close() override;
    int readKey() override;
    // Watching, the terminal's wait; headless, a replay never waits.
    bool waitForKey(TimePoint deadline) override;

    bool wasStoppedByWatcher() const { return stoppedByWatcher; }
    // Watching: the game's key hint names the watcher's keys, as they are at each moment, and
    // how long the game waited at a still screen shortened by `pace`.
    void nameKeysIn(KeyHint* hint, WatchPace* pace);

private:
    // A resize or the end of input for the engine, or NO_KEY once the watcher's keys are read.
    int readWatcher();
    // The hint after a change; `shown` draws it at once, for a screen that no frame redraws.
    void nameKeys(bool shown);

    Replayer& replayer;
    std::unique_ptr<Keyboard> terminal;
    bool paused = false;
    bool atEnd = false;
    bool stoppedByWatcher = false;
    KeyHint* hint = nullptr;
    WatchPace* pace = nullptr;
    // "the game waited 4 min here  " while the key that ends such a wait is still to come.
    std::string waited;
};
