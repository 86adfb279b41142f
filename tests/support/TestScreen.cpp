/*
 * Runs the engine for tests with a display in memory and scripted keys, logging to a file of the
 * test's own. The constructor starts the log before the game, and the destructor stops them in
 * reverse order, then deletes the file. In between, tests press keys, step frames and read the log
 * back.
 */
#include "support/TestScreen.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/Math.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

using namespace engine;

TestScreen::TestScreen(int width, int height, VirtualClock* clock) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    logFile = std::string("test-") + (test ? test->test_suite_name() : "suite") + "-" +
              (test ? test->name() : "test") + "-" + std::to_string(getpid()) + ".log";
    // Names of parameterized tests contain '/', which would otherwise be taken for a folder.
    for (char& ch : logFile) {
        if (ch == '/') {
            ch = '_';
        }
    }
    // Absolute, so that a test may change the working directory.
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) {
        logFile = std::string(here) + "/" + logFile;
    }
    LogManager& log = LogManager::getInstance();
    log.setLogFileName(logFile);
    log.startUp();
    // logText() opens the file separately, so lines must reach it as they are written.
    log.setFlush(true);

    auto display = std::make_unique<MemoryDisplay>(width, height);
    auto scripted = std::make_unique<ScriptedKeyboard>(clock);
    // Kept as plain pointers because the game manager takes ownership below.
    memory = display.get();
    keyboard = scripted.get();
    GameManager& game = GameManager::getInstance();
    game.setBackends(std::move(display), std::move(scripted));
    game.setClock(clock);
    game.startUp();
    // Rolls scripted by an earlier test must not leak into this one.
    Math::clearScript();
}

TestScreen::~TestScreen() {
    Math::clearScript();
    GameManager::getInstance().shutDown();
    LogManager::getInstance().shutDown();
    std::remove(logFile.c_str());
}

void TestScreen::press(int key) {
    keyboard->press(key);
    runFrames(1);
}

void TestScreen::runFrames(long frames) {
    GameManager::getInstance().runFrames(frames);
}

std::string TestScreen::logText() const {
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TestScreen::lastLogLine() const {
    std::string text = logText();
    // Without this, "a\nb\n" would give an empty last line instead of "b".
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    size_t cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}
