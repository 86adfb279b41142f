/*
 * Starts and stops the engine's managers and drives the game on a fixed time grid. run() shows a
 * frame, asks the world how many following frames will look the same, and sleeps through those
 * until a key or the grid wakes it; the frames slept through are then made up by unseenFrame(),
 * which steps the world without drawing. The world thus gets one step per grid frame whether or
 * not it is drawn, except while a frame is held. setBackends() must come before startUp(), and
 * startUp() before run().
 */
#include "engine/core/GameManager.h"

#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/core/SignalWatch.h"
#include "engine/core/SteadyClock.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/ViewLocation.h"
#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Taken while static objects are initialized, so the logged time to the first frame includes the
// start-up. It uses the real steady clock, even when another clock is injected.
const auto processStart = std::chrono::steady_clock::now();

// The first frame on the grid that is due at or after `elapsed` from the grid's start.
long firstFrameFrom(Clock::TimePoint::duration elapsed, Clock::TimePoint::duration period) {
    if (elapsed.count() <= 0) {
        return 0;
    }
    // Division rounded up: with a period of 33 ms, 70 ms gives frame 3, while exactly 66 ms gives
    // frame 2.
    return static_cast<long>((elapsed.count() + period.count() - 1) / period.count());
}

} // namespace

GameManager::GameManager() {
    setType("GameManager");
}

GameManager& GameManager::getInstance() {
    // Allocated and never deleted, so the instance stays usable while other static objects are
    // destroyed at exit.
    static GameManager* instance = new GameManager();
    return *instance;
}

void GameManager::setBackends(std::unique_ptr<Display> display,
                              std::unique_ptr<Keyboard> keyboard) {
    pendingDisplay = std::move(display);
    pendingKeyboard = std::move(keyboard);
}

void GameManager::setClock(Clock* newClock) {
    // Only the pointer is kept: the clock belongs to the caller and must live until shutDown()
    // drops it or another is set.
    injectedClock = newClock;
}

Clock& GameManager::clock() {
    static SteadyClock steady;
    return injectedClock != nullptr ? *injectedClock : steady;
}

void GameManager::setSignalWatch(std::unique_ptr<SignalWatch> watch) {
    signalWatch = std::move(watch);
}

void GameManager::actOnSignals() {
    if (signalWatch) {
        signalWatch->actOnPending();
    }
}

int GameManager::startUp() {
    startError.clear();
    gameOver = false;
    stepCount = 0;
    unseenFrames = 0;
    lateness.clear();
    brokenPromise.clear();
    promiseCheck.forget();
    // startUp() moves both backends out, so each further start needs a new setBackends() call.
    if (!pendingDisplay || !pendingKeyboard) {
        startError = "no display or keyboard was chosen";
        return -1;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setDisplay(std::move(pendingDisplay));
    InputManager::getInstance().setKeyboard(std::move(pendingKeyboard));

    WorldManager::getInstance().startUp();
    ResourceManager::getInstance().startUp();
    // A failure here returns with the world and the resources already started, but not the input.
    if (graphics.startUp() != 0) {
        startError = graphics.getError();
        return -1;
    }
    InputManager::getInstance().startUp();
    return Manager::startUp();
}

void GameManager::shutDown() {
    logFrameTimes();
    InputManager::getInstance().shutDown();
    GraphicsManager::getInstance().shutDown();
    WorldManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    injectedClock = nullptr;
    promiseChecking = PromiseChecking::Off;
    Manager::shutDown();
}

GameManager::FrameOutcome GameManager::frame() {
    InputManager& input = InputManager::getInstance();
    // Keys come first, so that what they change is part of this frame's step and drawing.
    input.getInput();
    // A quit key (or y to the question) ends the game before another step is taken.
    if (gameOver) {
        return FrameOutcome::Held;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    if (!graphics.isScreenLargeEnough()) {
        graphics.showAgain();
        return FrameOutcome::Held;
    }
    WorldManager& world = WorldManager::getInstance();
    if (input.isConfirmingQuit()) {
        showQuitConfirmation();
        return FrameOutcome::Held;
    }
    EventStep step(stepCount);
    world.deliver(&step);
    // Without drawing there is nothing to compare, so the frame counts as changed and run() lets
    // none pass unseen.
    bool changed = true;
    if (drawing) {
        world.draw();
        changed = graphics.swapBuffers();
    }
    // The update follows the drawing, and the count rises last: the step event carries the number
    // of the frame being made, starting at 0.
    world.update();
    ++stepCount;
    return changed ? FrameOutcome::Changed : FrameOutcome::Unchanged;
}

void GameManager::unseenFrame() {
    WorldManager& world = WorldManager::getInstance();
    EventStep step(stepCount);
    world.deliver(&step);
    // Checked between the step and the update, the point where frame() would draw. Only the first
    // broken promise is kept, so it is logged once.
    if (promiseChecking != PromiseChecking::Off && drawing && brokenPromise.empty()) {
        brokenPromise = promiseCheck.check(stepCount);
        if (!brokenPromise.empty() && promiseChecking == PromiseChecking::Note) {
            LogManager::getInstance().writeLog("ERROR: %s", brokenPromise.c_str());
        }
    }
    world.update();
    ++stepCount;
    ++unseenFrames;
}

void GameManager::showQuitConfirmation() {
    if (!drawing) {
        return;
    }
    // The world as it stands, no step taken, with the question at the bottom right.
    WorldManager::getInstance().draw();
    const InputManager& input = InputManager::getInstance();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.drawString(GraphicsManager::anchorOf(ViewLocation::BOTTOM_RIGHT), Justification::Right,
                        input.getQuitConfirmation(), input.getQuitConfirmationColor());
    graphics.swapBuffers();
}

void GameManager::runFrames(long frames) {
    // Held frames count towards the total too, although they take no step.
    for (long i = 0; i < frames && !gameOver; ++i) {
        frame();
    }
}

void GameManager::endForLostInput() {
    // Copied before shutDown(), while the keyboard that holds the text is sure to be there.
    const std::string why = InputManager::getInstance().getKeyboard()->getError();
    shutDown();
    LogManager::getInstance().writeLog("The terminal is gone (%s): the game ends", why.c_str());
    std::exit(1);
}

void GameManager::endForBrokenPromise() {
    const std::string what = brokenPromise;
    shutDown();
    LogManager::getInstance().writeLog("ERROR: %s", what.c_str());
    std::exit(PROMISE_BROKEN);
}

void GameManager::run(int newFrameTime) {
    // At least 1 ms, because the period is a divisor in firstFrameFrom().
    frameTime = newFrameTime > 0 ? newFrameTime : 1;
    const Clock::TimePoint::duration period = std::chrono::milliseconds(frameTime);
    Keyboard* keyboard = InputManager::getInstance().getKeyboard();
    if (keyboard == nullptr) {
        return;
    }
    Clock::TimePoint start = clock().now();
    // Frame k is due at start + k * period. Moving start shifts all coming frames without
    // renumbering them.
    auto dueAt = [&](long frameIndex) { return start + frameIndex * period; };
    // The next frame on the grid, and the last one that may pass unseen.
    long next = 0;
    long lastUnseen = -1;
    bool holding = false;
    bool firstFrame = true;
    while (!gameOver) {
        const Clock::TimePoint beforeSignals = clock().now();
        actOnSignals();
        if (gameOver) {
            break;
        }
        Clock::TimePoint now = clock().now();
        // The time stopped (Ctrl-Z) while acting on a signal is not made up; nor is the time
        // by which a wake-up came far too late (starved): the grid moves instead.
        if (now - beforeSignals > 4 * period) {
            start += now - beforeSignals;
        }
        // A delay of up to four periods is caught up by showing frames without waiting. Beyond
        // that the grid moves so that frame lastUnseen + 1 is due right now.
        if (now - dueAt(lastUnseen + 1) > 4 * period) {
            start += now - dueAt(lastUnseen + 1);
        }
        // The pace: however often keys, resizes or signals wake the loop, a frame waits for
        // the time of the one before it (a signal ends the wait and is acted on at once).
        if (now < dueAt(next - 1)) {
            // With 33 ms frames, frame 10 shown at 330 ms and a key at 331 ms, frame 11 is shown
            // early at once. A second key at 332 ms then waits until 363 ms, the regular time of
            // frame 11.
            clock().sleepUntil(dueAt(next - 1));
            continue;
        }
        const long due = std::max(next, firstFrameFrom(now - start, period));
        // If frame 10 promised 29 still frames and a key comes halfway between frames 14 and 15,
        // frames 11 to 14 run unseen and 15 is shown. The minimum keeps the unseen run within the
        // promise. While holding, the frame numbers advance but the world takes no steps.
        for (const long shown = std::min(due, lastUnseen + 1); next < shown; ++next) {
            if (!holding) {
                unseenFrame();
            }
        }
        if (!brokenPromise.empty() && promiseChecking == PromiseChecking::EndGame) {
            endForBrokenPromise();
        }
        const FrameOutcome outcome = frame();
        // The cap bounds the memory of a long game; later frames are not measured. A frame shown
        // early counts as 0 ms late.
        if (lateness.size() < 100000) {
            lateness.push_back(std::max(
                0.0f, std::chrono::duration<float, std::milli>(now - dueAt(next)).count()));
        }
        ++next;
        if (firstFrame) {
            const std::chrono::duration<double, std::milli> sinceStart =
                std::chrono::steady_clock::now() - processStart;
            LogManager::getInstance().writeLog(ReplayLines::FIRST_FRAME_FORMAT, sinceStart.count());
            firstFrame = false;
        }
        holding = outcome == FrameOutcome::Held;
        // A changed frame keeps 0, so the next one is drawn a period later. A held frame can wait
        // the longest sleep, as nothing moves until a key or a signal.
        int still = 0;
        if (holding) {
            still = LONGEST_SLEEP;
        } else if (outcome == FrameOutcome::Unchanged) {
            still = std::min(WorldManager::getInstance().getFramesUnchanged(), LONGEST_SLEEP);
        }
        // next is already one past the frame just shown: after frame 10 with 29 still frames,
        // lastUnseen is 39 and the loop wakes for frame 40.
        lastUnseen = next - 1 + still;
        // Frames will pass unseen: what each object drew is noted for the check to name one.
        if (still > 0 && !holding && drawing && promiseChecking != PromiseChecking::Off) {
            promiseCheck.noteShown(next - 1);
        }
        const Clock::TimePoint wakeAt = dueAt(lastUnseen + 1);
        while (!gameOver && clock().now() < wakeAt) {
            // A true result ends the wait early; a false one before wakeAt waits again for the
            // rest.
            if (keyboard->waitForKey(wakeAt)) {
                break;
            }
        }
    }
    if (InputManager::getInstance().hasLostInput()) {
        // A hangup comes with the end of input: the signal, when there is one, says more.
        if (signalWatch) {
            signalWatch->awaitPending(HANGUP_GRACE);
        }
        actOnSignals();
        // Ends the process, so run() returns to its caller only when the input was not lost.
        endForLostInput();
    }
}

void GameManager::logFrameTimes() {
    if (lateness.empty()) {
        return;
    }
    std::vector<float> sorted = lateness;
    // Sorting a copy gives the median at the middle index, the upper of the two for an even count
    // (the third of four), and the worst case at the back.
    std::sort(sorted.begin(), sorted.end());
    LogManager::getInstance().writeLog(ReplayLines::FRAMES_FORMAT, stepCount, sorted.size(),
                                       static_cast<double>(sorted[sorted.size() / 2]),
                                       static_cast<double>(sorted.back()));
}

void GameManager::skipStillFrames(long frames) {
    if (frames > 0) {
        // Only the count moves: no step event is delivered and the world is not updated.
        stepCount += frames;
    }
}

} // namespace engine
