#pragma once

#include "engine/input/Keyboard.h"

#include <memory>

class Replayer;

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

private:
    // A resize or the end of input for the engine, or NO_KEY once the watcher's keys are read.
    int readWatcher();

    Replayer& replayer;
    std::unique_ptr<Keyboard> terminal;
    bool paused = false;
    bool atEnd = false;
    bool stoppedByWatcher = false;
};
