#include "engine/core/GameManager.h"

#include "engine/core/LogManager.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/input/InputManager.h"
#include "engine/terminal/CursesDisplay.h"
#include "engine/terminal/CursesKeyboard.h"
#include "engine/terminal/Signals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point processStart = Clock::now();

// Sleeps until the deadline on the monotonic clock; wakes early for a signal.
void sleepUntil(Clock::time_point deadline) {
    auto sinceEpoch = deadline.time_since_epoch();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec when{};
    when.tv_sec = static_cast<time_t>(seconds.count());
    when.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
        if (Signals::anyPending()) {
            return;
        }
    }
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

GameManager::GameManager() {
    setType("GameManager");
}

GameManager& GameManager::getInstance() {
    static GameManager* instance = new GameManager();
    return *instance;
}

void GameManager::setBackends(std::unique_ptr<Display> display,
                              std::unique_ptr<Keyboard> keyboard) {
    pendingDisplay = std::move(display);
    pendingKeyboard = std::move(keyboard);
}

void GameManager::setScreenSize(int columns, int rows) {
    screenColumns = columns;
    screenRows = rows;
}

int GameManager::startUp() {
    startError.clear();
    gameOver = false;
    stepCount = 0;
    framePeriods.clear();
    if (!pendingDisplay) {
        pendingDisplay = std::make_unique<CursesDisplay>(screenColumns, screenRows);
        pendingKeyboard = std::make_unique<CursesKeyboard>();
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setDisplay(std::move(pendingDisplay));
    InputManager::getInstance().setKeyboard(std::move(pendingKeyboard));

    WorldManager::getInstance().startUp();
    ResourceManager::getInstance().startUp();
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
    Manager::shutDown();
}

bool GameManager::frame() {
    InputManager& input = InputManager::getInstance();
    input.getInput();
    // A quit key (or y to the question) ends the game before another step is taken.
    if (gameOver) {
        return false;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    if (!graphics.isScreenLargeEnough()) {
        graphics.showAgain();
        return false;
    }
    WorldManager& world = WorldManager::getInstance();
    if (input.isConfirmingQuit()) {
        showQuitConfirmation();
        return false;
    }
    EventStep step(stepCount);
    world.deliver(&step);
    if (drawing) {
        world.draw();
        graphics.swapBuffers();
    }
    world.update();
    ++stepCount;
    return true;
}

void GameManager::showQuitConfirmation() {
    if (!drawing) {
        return;
    }
    // The world as it stands, no step taken, with the question at the bottom right.
    WorldManager::getInstance().draw();
    const InputManager& input = InputManager::getInstance();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.drawString(GraphicsManager::anchorOf(8), 2, input.getQuitConfirmation(),
                        input.getQuitConfirmationColor());
    graphics.swapBuffers();
}

void GameManager::runFrames(long frames) {
    for (long i = 0; i < frames && !gameOver; ++i) {
        frame();
    }
}

void GameManager::handleSignals() {
    if (int signal = Signals::takeTermination(); signal != 0) {
        shutDown();
        LogManager::getInstance().writeLog("Stopped by signal %d (%s)", signal, strsignal(signal));
        Signals::endWith(signal);
    }
    if (Signals::takeSuspend()) {
        GraphicsManager::getInstance().suspend();
        Signals::stopProcess();
        GraphicsManager::getInstance().resume();
    }
    if (Signals::takeContinued()) {
        GraphicsManager::getInstance().resume();
    }
}

void GameManager::endForLostInput() {
    const std::string why = InputManager::getInstance().getKeyboard()->getError();
    shutDown();
    LogManager::getInstance().writeLog("The terminal is gone (%s): the game ends", why.c_str());
    std::exit(1);
}

void GameManager::run(int newFrameTime) {
    frameTime = newFrameTime > 0 ? newFrameTime : 1;
    const auto period = std::chrono::milliseconds(frameTime);
    auto deadline = Clock::now();
    auto lastFrame = deadline;
    bool firstFrame = true;
    handleSignals();
    while (!gameOver) {
        auto started = Clock::now();
        if (!firstFrame && framePeriods.size() < 100000) {
            framePeriods.push_back(
                std::chrono::duration<float, std::milli>(started - lastFrame).count());
        }
        lastFrame = started;
        frame();
        if (firstFrame) {
            LogManager::getInstance().writeLog("First frame shown %.1f ms after start-up",
                                               millisecondsSince(processStart));
            firstFrame = false;
        }
        deadline += period;
        // After a stop (Ctrl-Z) the loop starts afresh instead of rushing to catch up.
        if (Clock::now() - deadline > 4 * period) {
            deadline = Clock::now();
        }
        while (!gameOver && Clock::now() < deadline) {
            sleepUntil(deadline);
            handleSignals();
        }
    }
    if (InputManager::getInstance().hasLostInput()) {
        // A hangup comes with the end of input: the signal, when there is one, says more.
        handleSignals();
        endForLostInput();
    }
}

void GameManager::logFrameTimes() {
    if (framePeriods.empty()) {
        return;
    }
    std::vector<float> sorted = framePeriods;
    std::sort(sorted.begin(), sorted.end());
    LogManager::getInstance().writeLog(
        "Frames: %zu, period median %.2f ms, worst %.2f ms", sorted.size() + 1,
        static_cast<double>(sorted[sorted.size() / 2]), static_cast<double>(sorted.back()));
}

} // namespace engine
