#pragma once

#include "engine/objects/Object.h"

#include <string>

namespace engine {
class Event;
}
class Battle;

// One state of a battle's machine. The battle hands the current phase every event while the
// battle is on top, shows its message each step and asks it for its successor.
class BattlePhase {
public:
    explicit BattlePhase(Battle* battle) : battle(battle) {}
    virtual ~BattlePhase() = default;
    BattlePhase(const BattlePhase&) = delete;
    BattlePhase& operator=(const BattlePhase&) = delete;

    // 1 when the phase used the event.
    virtual int eventHandler(const engine::Event*) { return 0; }
    virtual std::string getMessage() { return {}; }
    // A new phase that the caller then owns, or null to stay in this one.
    virtual BattlePhase* getNext() { return nullptr; }
    // True, with both strings filled, when the battle is to end.
    virtual bool endBattle(std::string*, std::string*) { return false; }
    // What the keys do while this phase is current, for the hint line.
    virtual std::string getKeyHint() const { return {}; }
    // How many steps to come leave the phase as it is unless a key comes: 0 when it moves on
    // (getNext or endBattle) at the next step, Object::NO_LIMIT while it waits for a key.
    virtual int getFramesUnchanged() const = 0;

    Battle* getBattle() const { return battle; }

private:
    Battle* battle;
};
