#pragma once

#include "engine/input/Keyboard.h"
#include "record/GameCode.h"
#include "start/TopScene.h"

#include <string>

class WatchClock;
class WatchPace;

// The keyboard of a game watched from a link: the code's keys, each handed to the game in its
// own frame, and the game ended where the code says (start/CodeEnd.h, as dungeon-replay ends
// it): at its end screen, in the frame the player left it, or, where a key was not taken or the
// keys ran out at a screen that waits for one, stopped there with the reason. The watcher's own
// keys never reach the game: the space bar holds the game and lets it go on, f runs it four
// times as fast or at its pace again; a change of the window's size goes to the display as in
// a played game. Every frame runs, for the keys to meet theirs; a long still screen is cut short
// by the pace (start/WatchPace.h).
class WatchKeyboard : public engine::Keyboard {
public:
    // `tell` hears of every change of pace: held, and how many times as fast; `tellWait` of
    // every still screen cut short, with the frames the game waited there.
    WatchKeyboard(GameCode code, WatchClock& clock, void (*tell)(bool held, int speed),
                  void (*tellWait)(long frames));

    int readKey() override;
    bool waitForKey(TimePoint deadline) override;

    // The game's log, line by line: a key handed must come back as its key line.
    void hearLine(const std::string& line);
    void followPace(WatchPace* pace) { this->pace = pace; }
    // The frame of the next key, or of the game's leaving; -1 when none is left.
    long nextDue() const;
    // Why the watch stopped before the code's end; empty when it played to its end.
    const std::string& getStopped() const { return stopped; }

    static constexpr int FAST = 4;
    // The corner's hint while watching: the watcher's keys, in the hint's own form.
    static constexpr const char* KEYS_HINT = "space pause  f fast";

private:
    // The watcher's keys read so far, without waiting; a resize for the engine, else NO_KEY.
    int readWatcher();
    // Ends the watch where the code says the game ended, or where its keys part from it.
    void judge(long frame);

    GameCode code;
    WatchClock& clock;
    void (*tell)(bool, int);
    void (*tellWait)(long);
    WatchPace* pace = nullptr;
    TopScene top;
    size_t nextKey = 0;
    bool held = false;
    // A resize met while the game was held, for the engine's next read.
    bool resizeWaiting = false;
    // The key handed last, until its key line is heard.
    bool keyAwaited = false;
    std::string awaitedLine;
    std::string stopped;
};
