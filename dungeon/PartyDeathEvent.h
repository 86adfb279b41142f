#pragma once

#include "dungeon/DungeonEvent.h"

#include <string>

// A living member of the party dies, of one of nine causes.
class PartyDeathEvent : public DungeonEvent {
public:
    PartyDeathEvent() : DungeonEvent(0.01f) { setType("PartyDeathEvent"); }
    void start() override;
    int getFramesUnchanged() const override { return ownPromise<PartyDeathEvent>(NO_LIMIT); }

    // The cause for k = 1 to 9; each begins with a space.
    static const std::string& causeText(int k);
};
