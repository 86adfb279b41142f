/*
 * Runs a fight as a chain of phases and keeps its monsters laid out on screen. Events go first to
 * the scene, then to the current phase; on a step event the message line is refreshed and the
 * phase may hand over to a successor or end the fight. The phases call back into the battle to
 * read and remove monsters, and the chain starts with the player's choice of attacker.
 */
#include "battle/Battle.h"

#include "battle/AdventurerSelectPhase.h"
#include "battle/BattleOverEvent.h"
#include "creatures/Monster.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/ViewLocation.h"
#include "engine/objects/TextObject.h"
#include "record/StateLine.h"
#include "scenes/Palette.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"

using namespace engine;

namespace {
int spriteWidth(const Monster* monster) {
    const Sprite* sprite = monster->getSprite();
    return sprite == nullptr ? 0 : sprite->getWidth();
}
} // namespace

// The phase is built before the monster list exists, so the first phase's constructor may store
// the battle pointer but not use it.
Battle::Battle()
    : phase(std::make_unique<AdventurerSelectPhase>(this)),
      monsters(std::make_unique<DynamicPtrArray<Monster>>(16)), messageText(new TextObject()) {
    setType("Battle");
    messageText->setViewObjectLocation(ViewLocation::MESSAGE_LINE);
    messageText->setPosition(IVector(ScreenLayout::LEFT_COLUMN, ScreenLayout::BATTLE_MESSAGE_ROW));
    messageText->setColor(Palette::BATTLE_MESSAGE);
    messageText->setAltitude(1);
    addObject(messageText);
}

Battle::~Battle() {
    WorldManager& world = WorldManager::getInstance();
    // Monsters that removeMonster took out are no longer listed, so they are not marked a second
    // time here.
    for (unsigned i = 0; i < monsters->getSize(); ++i) {
        world.markForDelete(monsters->get(static_cast<int>(i)));
    }
}

void Battle::addMonster(Monster* monster) {
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    const int centre = graphics.getHorizontal() / 2;
    const int line = ScreenLayout::middleRow(graphics.getVertical());
    // The new monster is not in the list yet, so its width starts the sum.
    int rowWidth = spriteWidth(monster);
    for (unsigned i = 0; i < monsters->getSize(); ++i) {
        rowWidth += spriteWidth(monsters->get(static_cast<int>(i))) + 2;
    }
    monsters->add(monster);
    // The row is centred: on a screen 80 wide, a lone monster 20 wide gets x = 40 - 10 = 30.
    int x = centre - rowWidth / 2;
    for (unsigned i = 0; i < monsters->getSize(); ++i) {
        Monster* listed = monsters->get(static_cast<int>(i));
        listed->setPosition(IVector(x, line));
        x += spriteWidth(listed);
    }
}

void Battle::removeMonster(Monster* monster) {
    monsters->remove(monster);
    WorldManager::getInstance().markForDelete(monster);
}

Monster* Battle::getMonster(int index) const {
    return monsters->get(index);
}

unsigned Battle::getMonsterCount() const {
    return monsters->getSize();
}

int Battle::eventHandler(const Event* event) {
    if (Scene::eventHandler(event) != 0) {
        return 1;
    }
    if (!phase) {
        return 0;
    }
    int result = phase->eventHandler(event);
    if (event->getType() == STEP_EVENT) {
        // The message is set before the successor is asked for, so a new phase's own message
        // appears one step later.
        messageText->setViewString(phase->getMessage());
        if (BattlePhase* next = phase->getNext()) {
            // The successor was built while the old phase was alive, and an attack phase has
            // already struck by now. The reset deletes the old phase.
            phase.reset(next);
        } else {
            std::string reason;
            std::string info;
            // Asked only when there is no successor. After endBattle the phase is gone, so nothing
            // below may use it.
            if (phase->endBattle(&reason, &info)) {
                endBattle(reason, info);
            }
        }
    }
    return result;
}

int Battle::getFramesUnchanged() const {
    if (SceneManager::peek() != this || !phase) {
        return ownPromise<Battle>(NO_LIMIT);
    }
    // After a phase change the line still holds the old text until a step rewrites it.
    if (messageText->getViewString() != phase->getMessage()) {
        return 0;
    }
    return ownPromise<Battle>(phase->getFramesUnchanged());
}

std::string Battle::getKeyHint() const {
    return phase ? phase->getKeyHint() : std::string();
}

void Battle::endBattle(std::string reason, std::string info) {
    endReason = std::move(reason);
    endInfo = std::move(info);
    // With the phase cleared, any later event stops at the null check in eventHandler. The battle
    // leaves the scene stack before the event goes out to the world.
    phase.reset();
    SceneManager::popKill();
    BattleOverEvent over(endReason, endInfo);
    WorldManager::getInstance().onEvent(&over);
    StateLine::afterBattle(endReason);
}
