#pragma once

#include "dungeon/DungeonEvent.h"

// A monster attacks: a battle against one random monster is pushed over the walk. Every
// battle won, wherever it started, pays the party a bonus of 5 to 14 gold.
class BattleEvent : public DungeonEvent {
public:
    BattleEvent() : DungeonEvent(0.4f) { setType("BattleEvent"); }
    void start() override;
    // Gives 1 when it paid the bonus for a won battle.
    int eventHandler(const engine::Event* event) override;
    // None: the gold it pays comes with the end of a battle, which the battle answers for.
    int getFramesUnchanged() const override { return ownPromise<BattleEvent>(NO_LIMIT); }
};
