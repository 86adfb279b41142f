/*
 * Rolls a sum of gold when the event starts and adds it to the party's treasure at once.
 */
#include "dungeon/GoldFoundEvent.h"

#include "creatures/PartyManager.h"
#include "engine/core/Math.h"

using engine::Math;

void GoldFoundEvent::start() {
    DungeonEvent::start();
    amount = Math::randomRange(1, 20) + Math::randomRange(1, 20) + Math::randomRange(1, 20);
    setViewString("You found gold");
    PartyManager::getInstance().addTreasure(amount);
}
