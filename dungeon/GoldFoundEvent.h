/*
 * Declares the event whose start rolls the gold; the amount stays readable afterwards and is 0
 * until then.
 */
#pragma once

#include "dungeon/DungeonEvent.h"

// The party finds 3 to 57 gold.
class GoldFoundEvent : public DungeonEvent {
public:
    GoldFoundEvent() : DungeonEvent(0.3f) { setType("GoldFoundEvent"); }
    void start() override;
    int getAmount() const { return amount; }
    int getFramesUnchanged() const override { return ownPromise<GoldFoundEvent>(NO_LIMIT); }

private:
    int amount = 0;
};
