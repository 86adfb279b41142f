/*
 * Starts a whole game for a tool or test by filling a start-up's Setup, and tears it down in the
 * destructor. Both constructors go through the same setup step; they differ in who supplies the
 * display and keyboard.
 */
#include "start/WalkSession.h"

#include "catalogue/MonsterManager.h"
#include "engine/core/VirtualClock.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"

using namespace engine;

namespace {

std::unique_ptr<MemoryDisplay> memoryDisplay(int windowRows) {
    auto memory = std::make_unique<MemoryDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    memory->setWindowSize(ScreenLayout::COLUMNS, windowRows);
    return memory;
}

std::unique_ptr<ScriptedKeyboard> scriptedKeys(VirtualClock* clock, ScriptedKeyboard*& keyboard) {
    auto keys = std::make_unique<ScriptedKeyboard>(clock);
    // The start-up takes ownership of the keys, so a plain pointer is kept for scripting them
    // later.
    keyboard = keys.get();
    return keys;
}

} // namespace

GameStartup::Setup WalkSession::setup(unsigned seed, bool drawing, std::unique_ptr<Display> display,
                                      std::unique_ptr<Keyboard> keys, VirtualClock* clock) {
    GameStartup::Setup setup;
    setup.seed = seed;
    setup.display = std::move(display);
    setup.keyboard = std::move(keys);
    setup.clock = clock;
    setup.drawing = drawing;
    setup.startLog = false;
    return setup;
}

// The keyboard member must stay declared before startup: its null initialiser runs first, and
// building startup's argument then sets it. In the other order the null would overwrite the
// pointer.
WalkSession::WalkSession(unsigned seed, bool drawing, int windowRows, VirtualClock* clock)
    : startup(
          setup(seed, drawing, memoryDisplay(windowRows), scriptedKeys(clock, keyboard), clock)) {}

WalkSession::WalkSession(unsigned seed, bool drawing, std::unique_ptr<Display> display,
                         std::unique_ptr<Keyboard> keys, VirtualClock* clock)
    : startup(setup(seed, drawing, std::move(display), std::move(keys), clock)) {}

WalkSession::~WalkSession() {
    startup.tearDown();
}

// A game without monsters still counts as started.
bool WalkSession::isStarted() const {
    return startup.getStatus() != GameStartup::Status::EngineFailed &&
           startup.getStatus() != GameStartup::Status::NoDataFolder;
}

int WalkSession::getMonsterCount() const {
    return isStarted() ? MonsterManager::getInstance().getCount() : 0;
}
