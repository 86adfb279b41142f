/*
 * Runs a two-choice question from its random draw to its close. start() fills the question and two
 * separate option texts and puts them at their home position; a 1 or 2 then hides the options and
 * applies an outcome once, and the space bar closes the prompt, answered or not. The pair
 * promptKind and answered decides which keys count, so each path out has to leave both cleared for
 * the next start.
 */
#include "dungeon/PromptEvent.h"

#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/objects/TextObject.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"

using namespace engine;

namespace {

// Texts out of play are parked here and reused at the next start, not deleted.
const IVector away(ScreenLayout::AWAY_COLUMN, ScreenLayout::AWAY_ROW);

// The labels carry their own "1) " or "2) ", which getAnswerOfKey() strips again.
struct Prompt {
    const char* question;
    const char* acceptLabel;
    const char* rejectLabel;
};

// By kind, 1 to 5. The lost companion's question follows the member's name.
const Prompt prompts[] = {
    {"You come across a chasm. Jump the chasm or try to find a way around?", "1) Jump",
     "2) Find a way around"},
    {"You come across an old beggar that politely asks for some gold. Do you give him a gold?",
     "1) Give a gold", "2) Ignore the thing"},
    {" has become lost in the dungeon, do you go back to search for them?", "1) Search for them",
     "2) Leave them behind"},
    {"An imp has stolen some of your gold! Chase after him?", "1) Search for it", "2) Oh well"},
    {"You're bored, do you want to do a thing?", "1) Do a thing!", "2) Don't do a thing."},
};

} // namespace

// Members are initialized in the order the class declares them, so each text must be declared
// before the id that is read from it.
PromptEvent::PromptEvent()
    : DungeonEvent(0.4f), homeX(getPosition().getX()), homeY(getPosition().getY()),
      rejectText(new TextObject()), rejectTextId(rejectText->getId()), acceptText(new TextObject()),
      acceptTextId(acceptText->getId()) {
    setType("PromptEvent");
    acceptText->setPosition(away);
    rejectText->setPosition(away);
}

PromptEvent::~PromptEvent() {
    WorldManager& world = WorldManager::getInstance();
    if (world.isAlive(acceptText, acceptTextId)) {
        world.markForDelete(acceptText);
    }
    if (world.isAlive(rejectText, rejectTextId)) {
        world.markForDelete(rejectText);
    }
}

void PromptEvent::start() {
    DungeonEvent::start();
    answered = false;
    // Drawn for every kind, though only the imp's theft uses it in this method.
    stolenGold = Math::randomRange(1, 100);
    promptKind = Math::randomRange(1, 6);
    PartyManager& party = PartyManager::getInstance();
    // The clamp keeps the table index within 0 to 4 whatever was drawn; kind 3 reads prompts[2].
    const Prompt& prompt = prompts[Math::clamp(promptKind, 1, 5) - 1];
    question = prompt.question;
    acceptLabel = prompt.acceptLabel;
    rejectLabel = prompt.rejectLabel;
    if (promptKind == LostCompanion) {
        lostMember = party.drawLivingPosition();
        if (Adventurer* member = party.getPartyMember(lostMember)) {
            question = member->getName() + question;
        }
    } else if (promptKind == ImpTheft) {
        // The gold goes when the question appears, before any answer; stolenGold remembers the
        // amount until the prompt closes.
        party.addTreasure(-stolenGold);
    }
    setViewString(question);
    acceptText->setViewString(acceptLabel);
    rejectText->setViewString(rejectLabel);
    // battle() may have parked the question during an earlier run, so the position is set anew at
    // each start.
    setPosition(IVector(homeX, homeY));
    acceptText->setPosition(IVector(homeX, homeY + ScreenLayout::ACCEPT_BELOW_QUESTION));
    rejectText->setPosition(IVector(homeX, homeY + ScreenLayout::REJECT_BELOW_QUESTION));
}

void PromptEvent::finish() {
    DungeonEvent::finish();
    // This also runs after an answered prompt, because the space bar has already reset answered by
    // then; clearing twice does no harm.
    if (!answered) {
        hideOptions();
        promptKind = None;
    }
}

std::string PromptEvent::getKeyHint() const {
    if (!answered && promptKind != None) {
        // Short enough to keep a blank column between it and the widest second option.
        return "1/2 pick  space skip";
    }
    return DungeonEvent::getKeyHint();
}

std::string PromptEvent::getAnswerOfKey(int key) const {
    if (answered || promptKind == None || (key != '1' && key != '2')) {
        return {};
    }
    const std::string& label = key == '1' ? acceptLabel : rejectLabel;
    const std::string numbering = std::string(1, static_cast<char>(key)) + ") ";
    // rfind from position 0 tests for a prefix only: key 1 turns "1) Jump" into "Jump", and a
    // label without the numbering comes back whole.
    return label.rfind(numbering, 0) == 0 ? label.substr(numbering.size()) : label;
}

void PromptEvent::hideOptions() {
    acceptText->setViewString("");
    rejectText->setViewString("");
    acceptText->setPosition(away);
    rejectText->setPosition(away);
}

int PromptEvent::eventHandler(const Event* event) {
    // The base class marks the event done on the space bar, which is how an unanswered prompt is
    // skipped. Its result is dropped, so the space bar gives 0 here.
    DungeonEvent::eventHandler(event);
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    const int key = static_cast<const EventKeyboard*>(event)->getKey();
    const bool asking = isActive() && !answered && promptKind != None;
    if ((key == '1' || key == '2') && asking) {
        // Set before the outcome runs, so a second 1 or 2 cannot apply another one. The options
        // are hidden first as well, leaving the screen to the outcome.
        answered = true;
        hideOptions();
        if (key == '1') {
            hasAccepted();
        } else {
            hasRejected();
        }
        return 1;
    }
    if (key == ' ' && answered) {
        // Everything about the answered question is forgotten here, so a later 1 or 2 finds no
        // kind to act on.
        promptKind = None;
        answered = false;
        stolenGold = 0;
        lostMember = 0;
        setKeyPressed(true);
    }
    return 0;
}

void PromptEvent::battle(const std::string& story, Monster* monster) {
    if (monster == nullptr) {
        monster = MonsterManager::getInstance().randomMonster();
    }
    // With an empty catalogue there is nothing to fight; the prompt stays where it is.
    if (monster == nullptr) {
        return;
    }
    setPosition(away);
    auto* fight = new Battle();
    fight->addMonster(monster);
    // The monster just added is the only one, at position 0. Its description is set before the
    // push, so the battle has its story when it becomes the current scene.
    fight->getMonster(0)->setDesc(story);
    SceneManager::push(fight);
}
