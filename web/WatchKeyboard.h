#pragma once

#include "engine/input/Keyboard.h"
#include "record/GameCode.h"

class WatchClock;

// The keyboard of a game watched from a link: the code's keys, each handed to the game in its
// own frame, and the game left in the frame the code says it was left in. The watcher's own
// keys never reach the game: the space bar holds the game and lets it go on, f runs it four
// times as fast or at its pace again; a change of the window's size goes to the display as in
// a played game. Every frame must run for the keys to meet theirs (start/WatchPace.h).
class WatchKeyboard : public engine::Keyboard {
public:
    // `tell` hears of every change of pace: held, and how many times as fast.
    WatchKeyboard(GameCode code, WatchClock& clock, void (*tell)(bool held, int speed));

    int readKey() override;
    bool waitForKey(TimePoint deadline) override;

    static constexpr int FAST = 4;

private:
    // The watcher's keys read so far, without waiting; a resize for the engine, else NO_KEY.
    int readWatcher();

    GameCode code;
    WatchClock& clock;
    void (*tell)(bool, int);
    size_t nextKey = 0;
    bool held = false;
    // A resize met while the game was held, for the engine's next read.
    bool resizeWaiting = false;
};
