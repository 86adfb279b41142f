#pragma once

#include "engine/core/VirtualClock.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"

#include <string>

// Starts the engine on a memory display and scripted keys; shuts every manager down and
// empties the world again when it goes. One per test. With a clock, the frame loop runs on it
// and the keys may be scheduled on it.
class TestScreen {
public:
    explicit TestScreen(int width = 80, int height = 24, engine::VirtualClock* clock = nullptr);
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    engine::MemoryDisplay& display() { return *memory; }
    engine::ScriptedKeyboard& keys() { return *keyboard; }

    // Queues the key and runs one frame.
    void press(int key);
    void runFrames(long frames);
    std::string text() const { return memory->getText(); }
    std::string row(int y) const { return memory->getRow(y); }

    // Every line written to the log so far.
    std::string logText() const;
    std::string lastLogLine() const;

private:
    engine::MemoryDisplay* memory;
    engine::ScriptedKeyboard* keyboard;
    std::string logFile;
};
