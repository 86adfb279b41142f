#pragma once

#include "engine/core/Manager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display;
class Keyboard;

// Runs the frame loop. One frame: every pending key to every object as "__keyboard__",
// "event_step" to every object, every object drawn by altitude, the frame shown, then the
// objects marked for deletion deleted. While the window is too small, or while a quit key's
// question is up (see InputManager), nothing advances.
class GameManager : public Manager {
public:
    static GameManager& getInstance();

    // The backends to start with; without them startUp uses the terminal (CursesDisplay).
    void setBackends(std::unique_ptr<Display> display, std::unique_ptr<Keyboard> keyboard);
    // The grid the terminal backend shows the game on.
    void setScreenSize(int columns, int rows);

    // Starts the world, graphics, input and resources; -1 when the display cannot be used,
    // with getStartError() saying why.
    int startUp() override;
    void shutDown() override;
    const std::string& getStartError() const { return startError; }

    // Runs frames `frameTime` milliseconds apart, sleeping to absolute deadlines, until the
    // game is over or a signal ends it.
    void run(int frameTime);
    // Runs `frames` frames back to back, without sleeping (tests, tools, benchmarks).
    void runFrames(long frames);

    void setGameOver(bool over = true) { gameOver = over; }
    bool getGameOver() const { return gameOver; }
    long getStepCount() const { return stepCount; }
    int getFrameTime() const { return frameTime; }

    // With drawing off, frames skip drawing and showing entirely (headless runs).
    void setDrawing(bool on) { drawing = on; }

private:
    GameManager();
    // One frame; false when the window is too small and the game holds.
    bool frame();
    void showQuitConfirmation();
    void handleSignals();
    // No key can come any more (the terminal is gone): shut down and exit with status 1.
    [[noreturn]] void endForLostInput();
    void logFrameTimes();

    std::unique_ptr<Display> pendingDisplay;
    std::unique_ptr<Keyboard> pendingKeyboard;
    int screenColumns = 80;
    int screenRows = 24;
    std::string startError;
    bool gameOver = false;
    bool drawing = true;
    long stepCount = 0;
    int frameTime = 33;
    std::vector<float> framePeriods;
};

} // namespace engine
