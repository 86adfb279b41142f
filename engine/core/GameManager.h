#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Manager.h"
#include "engine/core/PromiseCheck.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display;
class Keyboard;
class SignalWatch;

// Runs the frame loop. One frame: every pending key to every object as "__keyboard__",
// "event_step" to every object, every object drawn by altitude, the frame shown, then the
// objects marked for deletion deleted. While the window is too small, or while a quit key's
// question is up (see InputManager), nothing advances.
//
// The contract of run, explained in docs/ARCHITECTURE.md ("The frame loop and its promises"):
// - frames are due on a grid of absolute times, start + k x frameTime, and never drift;
// - after a frame that changed no cell the loop sleeps, in one wait on the keyboard, for as
//   many frames as every object allows (Object::getFramesUnchanged), at most LONGEST_SLEEP;
//   a key, a resize or a signal ends the sleep;
// - the frames slept through still deliver their "event_step", in order, before the next
//   frame shown;
// - a key runs its frame at once, but never more than one frame ahead of the grid;
// - time stopped (Ctrl-Z) and a frame more than four frames late are not made up;
// - signals are acted on at the top of every pass.
class GameManager : public Manager {
public:
    // The longest sleep, in frames: one minute at 30 ms a frame.
    static constexpr int LONGEST_SLEEP = 2000;
    // How long a lost terminal waits for the hangup signal that usually comes with it.
    static constexpr std::chrono::milliseconds HANGUP_GRACE{200};

    static GameManager& getInstance();

    // The display and keyboard to start with; startUp fails without them.
    void setBackends(std::unique_ptr<Display> display, std::unique_ptr<Keyboard> keyboard);
    // The clock the loop runs on, not owned; null for the steady clock. Kept until shutDown.
    void setClock(Clock* clock);
    // What acts on the process's signals; without one, signals are left alone.
    void setSignalWatch(std::unique_ptr<SignalWatch> watch);
    // Acts on the signals received so far (the loop does it on every pass; the program
    // around its start-up work).
    void actOnSignals();

    // Starts the world, graphics, input and resources; -1 when the display cannot be used,
    // with getStartError() saying why.
    int startUp() override;
    void shutDown() override;
    const std::string& getStartError() const { return startError; }

    // Runs frames `frameTime` milliseconds apart as the contract above says, until the game
    // is over or a signal ends it.
    void run(int frameTime);
    // Runs `frames` frames back to back, each shown, without sleeping (tests, tools,
    // benchmarks).
    void runFrames(long frames);

    void setGameOver(bool over = true) { gameOver = over; }
    bool getGameOver() const { return gameOver; }
    long getStepCount() const { return stepCount; }
    int getFrameTime() const { return frameTime; }

    // With drawing off, frames skip drawing and showing entirely (headless runs); run() then
    // never sleeps longer than to the next frame.
    void setDrawing(bool on) { drawing = on; }

    // Counts `frames` frames as run without running them, for a caller that replays a recorded
    // game and knows that no object will change before the next key: the world's
    // getFramesUnchanged gives Object::NO_LIMIT, and no key comes before the last of them. No
    // event is delivered, nothing is drawn; only the step count moves on.
    void skipStillFrames(long frames);

    // The check of the objects' promises (see PromiseCheck): run() also draws every frame it
    // lets pass unseen and compares it with the frame shown before. The first one that differs
    // is written to the log ("ERROR: Frame ..."); Note keeps it (getBrokenPromise), EndGame
    // also ends the process then, as a lost terminal does, with status PROMISE_BROKEN. Off
    // again at shutDown.
    enum class PromiseChecking { Off, Note, EndGame };
    static constexpr int PROMISE_BROKEN = 70;
    void setPromiseCheck(PromiseChecking mode) { promiseChecking = mode; }
    // What broke the first promise found, with the frame; empty while none has.
    const std::string& getBrokenPromise() const { return brokenPromise; }

private:
    enum class FrameOutcome { Held, Unchanged, Changed };

    GameManager();
    // A frame with the pending keys, drawn and shown.
    FrameOutcome frame();
    // A frame that fell due during a sleep: "event_step" and deletions only.
    void unseenFrame();
    void showQuitConfirmation();
    Clock& clock();
    // No key can come any more (the terminal is gone): shut down and exit with status 1.
    [[noreturn]] void endForLostInput();
    [[noreturn]] void endForBrokenPromise();
    void logFrameTimes();

    std::unique_ptr<Display> pendingDisplay;
    std::unique_ptr<Keyboard> pendingKeyboard;
    Clock* injectedClock = nullptr;
    std::unique_ptr<SignalWatch> signalWatch;
    std::string startError;
    bool gameOver = false;
    bool drawing = true;
    long stepCount = 0;
    int frameTime = 33;
    long unseenFrames = 0;
    // How late each shown frame ran after its time on the grid, in milliseconds.
    std::vector<float> lateness;
    PromiseChecking promiseChecking = PromiseChecking::Off;
    PromiseCheck promiseCheck;
    std::string brokenPromise;
};

} // namespace engine
