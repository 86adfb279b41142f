#pragma once

#include "dungeon/DungeonEvent.h"

// The party finds 3 to 57 gold.
class GoldFoundEvent : public DungeonEvent {
public:
    GoldFoundEvent() : DungeonEvent(0.3f) { setType("GoldFoundEvent"); }
    void start() override;
    int getAmount() const { return amount; }

private:
    int amount = 0;
};
