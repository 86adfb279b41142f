/*
 * Opens a battle when the walk meets a monster, and pays the bonus when a battle reports a win.
 */
#include "dungeon/BattleEvent.h"

#include "battle/Battle.h"
#include "battle/BattleOverEvent.h"
#include "catalogue/MonsterManager.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"
#include "scenes/SceneManager.h"

void BattleEvent::start() {
    DungeonEvent::start();
    setViewString("A monster has appeared!");
    Monster* monster = MonsterManager::getInstance().randomMonster();
    // With an empty catalogue there is nothing to fight; the space bar closes the event.
    if (monster == nullptr) {
        return;
    }
    // The battle gets its monster before it is pushed, so it is never on the scene stack without
    // an opponent.
    auto* battle = new Battle();
    battle->addMonster(monster);
    SceneManager::push(battle);
}

int BattleEvent::eventHandler(const engine::Event* event) {
    // The base result is dropped: a space bar still marks the event done, though this handler then
    // gives 0.
    DungeonEvent::eventHandler(event);
    if (event->getType() == BATTLE_OVER_EVENT &&
        static_cast<const BattleOverEvent*>(event)->getReason() == "Win") {
        PartyManager::getInstance().addTreasure(engine::Math::randomRange(5, 15));
        return 1;
    }
    return 0;
}
