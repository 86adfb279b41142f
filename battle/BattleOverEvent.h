#pragma once

#include "engine/events/Event.h"

#include <string>

inline const std::string BATTLE_OVER_EVENT = "__boe__";

// Sent to every world object when a battle ends: reason "Win", or "Died" with the name of the
// adventurer who fell last as info.
class BattleOverEvent : public engine::Event {
public:
    BattleOverEvent(std::string reason, std::string info)
        : reason(std::move(reason)), info(std::move(info)) {
        setType(BATTLE_OVER_EVENT);
    }
    std::string getReason() const { return reason; }
    std::string getInfo() const { return info; }

private:
    std::string reason;
    std::string info;
};
