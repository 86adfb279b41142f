#pragma once

#include "engine/containers/DynamicPtrArray.h"
#include "scenes/Scene.h"

#include <memory>
#include <string>

namespace engine {
class TextObject;
}
class BattlePhase;
class Monster;

// A fight, pushed over the dungeon walk. Its monsters stand in a row across the middle of the
// screen; one line shows the current phase's message. Each step the phase sees the event,
// its message is shown, and it is asked for its successor. When the last phase says the
// battle is over, the battle pops and kills itself and broadcasts a BattleOverEvent.
class Battle : public Scene {
public:
    Battle();
    // Monsters still listed (after a defeat) go with the battle, so none is left on screen.
    ~Battle() override;

    // The monster must carry its sprite; the whole row is laid out again.
    void addMonster(Monster* monster);
    // Takes the monster out of the battle and hands it to the world for deletion.
    void removeMonster(Monster* monster);
    Monster* getMonster(int index) const;
    unsigned getMonsterCount() const;

    int eventHandler(const engine::Event* event) override;
    std::string getKeyHint() const override;
    // The next frame when the phase's message is not shown yet; otherwise what the phase says.
    int getFramesUnchanged() const override;
    virtual void endBattle(std::string reason, std::string info);

    std::string getEndReason() const { return endReason; }
    std::string getEndInfo() const { return endInfo; }
    const BattlePhase* getPhase() const { return phase.get(); }
    const engine::TextObject* getMessageText() const { return messageText; }

private:
    std::unique_ptr<BattlePhase> phase;
    std::unique_ptr<engine::DynamicPtrArray<Monster>> monsters;
    engine::TextObject* messageText;
    std::string endReason;
    std::string endInfo;
};
