#include "tools/simulator/WalkSession.h"

#include "catalogue/MonsterManager.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"
#include "scenes/SceneManager.h"

#include <memory>

using namespace engine;

WalkSession::WalkSession(bool drawing) {
    auto scripted = std::make_unique<ScriptedKeyboard>();
    keyboard = scripted.get();
    GameManager& game = GameManager::getInstance();
    game.setBackends(std::make_unique<MemoryDisplay>(SCREEN_COLUMNS, SCREEN_ROWS),
                     std::move(scripted));
    game.setDrawing(drawing);
    if (game.startUp() != 0) {
        game.shutDown();
        return;
    }
    started = true;
    SceneManager::getInstance().startUp();
    walk = new DungeonScene(WALK_LENGTH);
    SceneManager::push(walk);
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
    SceneManager::getInstance().shutDown();
    MonsterManager::getInstance().shutDown();
    PartyManager::getInstance().shutDown();
    GameManager::getInstance().shutDown();
}

int WalkSession::getMonsterCount() const {
    return MonsterManager::getInstance().getCount();
}
