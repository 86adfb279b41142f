/*
 * Starts the engine, the scene stack, the walk and the monster catalogue in that order, and takes
 * them down in the destructor. The two short constructors make a memory display and a scripted
 * keyboard and delegate to the long one, which does all the starting. The state lives in the
 * managers' single instances, so two sessions alive at once would work on the same state.
 */
#include "tools/simulator/WalkSession.h"

#include "catalogue/MonsterManager.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/InputManager.h"
#include "engine/input/ScriptedKeyboard.h"
#include "scenes/KeyHint.h"
#include "scenes/SceneManager.h"

#include <memory>

using namespace engine;

namespace {

std::unique_ptr<MemoryDisplay> memoryDisplay(int windowRows) {
    auto memory = std::make_unique<MemoryDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    memory->setWindowSize(ScreenLayout::COLUMNS, windowRows);
    return memory;
}

} // namespace

WalkSession::WalkSession(bool drawing, VirtualClock* clock)
    : WalkSession(drawing, memoryDisplay(ScreenLayout::ROWS),
                  std::make_unique<ScriptedKeyboard>(clock), false, clock) {
    // The keyboard was moved into the game by the delegated constructor, so it is fetched back
    // from there. The cast holds because this constructor made it a ScriptedKeyboard.
    keyboard = static_cast<ScriptedKeyboard*>(InputManager::getInstance().getKeyboard());
}

WalkSession::WalkSession(bool drawing, int windowRows)
    : WalkSession(drawing, memoryDisplay(windowRows), std::make_unique<ScriptedKeyboard>(), false,
                  nullptr) {
    keyboard = static_cast<ScriptedKeyboard*>(InputManager::getInstance().getKeyboard());
}

WalkSession::WalkSession(bool drawing, std::unique_ptr<Display> display,
                         std::unique_ptr<Keyboard> keys, bool keyHint, VirtualClock* clock) {
    GameManager& game = GameManager::getInstance();
    game.setBackends(std::move(display), std::move(keys));
    game.setDrawing(drawing);
    game.setClock(clock);
    if (game.startUp() != 0) {
        // The failed engine is shut down here, since `started` stays false and the destructor then
        // does nothing.
        game.shutDown();
        return;
    }
    started = true;
    GraphicsManager::getInstance().setFoldableRows(ScreenLayout::foldableRows());
    SceneManager::getInstance().startUp();
    walk = new DungeonScene(WALK_LENGTH);
    SceneManager::push(walk);
    if (keyHint) {
        new KeyHint();
    }
    MonsterManager& monsters = MonsterManager::getInstance();
    monsters.startUp();
    // The game asks once more for the centaur; it changes nothing once the centaur is loaded.
    monsters.loadMonster("monsters\\stat-centaur.txt", "sprites\\mon-centaur-spr.txt", "centaur",
                         7);
}

WalkSession::~WalkSession() {
    if (!started) {
        return;
    }
    // The scenes go first, while the other managers are still up; the engine, which was started
    // first, goes last.
    SceneManager::getInstance().shutDown();
    MonsterManager::getInstance().shutDown();
    PartyManager::getInstance().shutDown();
    GameManager::getInstance().shutDown();
}

int WalkSession::getMonsterCount() const {
    return MonsterManager::getInstance().getCount();
}
