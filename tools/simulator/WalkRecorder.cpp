/*
 * Turns the state of the game around each frame into entries of a WalkRecord. beforeFrame looks at
 * the key while the old screen is still up and decides whether it is a battle turn or an answer to
 * a prompt; afterFrame compares the new state with the remembered battle and the mask of living
 * members and writes down the differences. The two must be called as a pair around a frame, since
 * the answering flag raised by the first is used up by the second. takeRecord comes last, because
 * it moves the record out.
 */
#include "tools/simulator/WalkRecorder.h"

#include "battle/Battle.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "dungeon/PartyDeathEvent.h"
#include "dungeon/PromptEvent.h"
#include "tools/simulator/DeathCauses.h"

WalkRecorder::WalkRecorder(DungeonScene* walk) : walk(walk) {
    const PartyManager& party = PartyManager::getInstance();
    // Member i owns bit i of the living mask, so the list stops at 32: shifting 1u by more than
    // the width of the mask would be undefined.
    for (unsigned i = 0; i < party.getPartySize() && i < 32; ++i) {
        members.push_back(party.getPartyMember(static_cast<int>(i)));
    }
    alive = livingMembers();
}

unsigned WalkRecorder::livingMembers() const {
    unsigned living = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i] != nullptr && !members[i]->isDead()) {
            living |= 1u << i;
        }
    }
    return living;
}

void WalkRecorder::beforeFrame(int key) {
    answering = false;
    if (key < 0) {
        return;
    }
    const TopScene::Kind kind = top.look();
    if (kind == TopScene::Battle && key >= '1' && key <= '9' && !record.battles.empty()) {
        ++record.battles.back().turns;
        return;
    }
    if (kind != TopScene::Walk || walk->getCurrentEvent() == nullptr) {
        return;
    }
    const auto* prompt = dynamic_cast<const PromptEvent*>(walk->getCurrentEvent());
    if (prompt == nullptr || prompt->isAnswered() || prompt->getPromptKind() == PromptEvent::None) {
        return;
    }
    if (key == '1' || key == '2') {
        record.prompts.push_back({prompt->getPromptKind(), key - '0', {}});
        // The outcome is unknown until the frame has run, so the entry goes in with an empty one
        // and afterFrame fills it in. A skip has its fixed outcome at once and leaves the flag
        // down.
        answering = true;
    } else if (key == ' ' && prompt->isActive() && !prompt->isDone()) {
        record.prompts.push_back({prompt->getPromptKind(), WalkRecord::Prompt::SKIPPED,
                                  WalkRecord::Prompt::skippedOutcome});
    }
}

bool WalkRecorder::afterFrame() {
    ++record.frames;
    const TopScene::Kind kind = top.look();
    const bool over = kind == TopScene::GameOver;
    if (over) {
        // Cleared before the checks below, which all test it for null. The step count then keeps
        // the value of the frame before.
        walk = nullptr;
    }
    const PartyManager& party = PartyManager::getInstance();

    // A battle that has left the stack is over; the party lives on only after a victory.
    const bool battleBefore = battle != nullptr;
    // The old battle is compared by address and not read, as it may be gone. Closing it before
    // looking for a new one puts the result on the right entry when one battle follows another
    // directly.
    if (battle != nullptr && top.getScene() != battle) {
        record.battles.back().won = !party.isTotalPartyKill();
        battle = nullptr;
    }
    if (kind == TopScene::Battle && top.getScene() != battle) {
        const auto* fight = static_cast<const Battle*>(top.getScene());
        battle = fight;
        WalkRecord::Battle entry;
        if (fight->getMonsterCount() > 0) {
            entry.monster = fight->getMonster(0)->getName();
        }
        record.battles.push_back(entry);
    }

    // A battle that ended in this very frame still counts, so the deaths of its last blow are
    // charged to it.
    const bool inBattle = battleBefore || battle != nullptr;
    const unsigned living = livingMembers();
    for (size_t i = 0; i < members.size() && living != alive; ++i) {
        // Bits set before and clear now: with alive 1111 and living 1011 the result is 0100, so
        // member 2 has just died.
        if ((alive & ~living & (1u << i)) != 0) {
            record.deaths.push_back({deathCause(inBattle), static_cast<int>(i)});
            if (inBattle && !record.battles.empty()) {
                ++record.battles.back().membersLost;
            }
        }
    }
    alive = living;

    if (answering && walk != nullptr && !record.prompts.empty()) {
        std::string outcome = withoutNames(walk->getCurrentEvent()->getViewString());
        if (battle != nullptr) {
            outcome += outcome.empty() ? "[battle]" : " [battle]";
        } else if (outcome.empty()) {
            outcome = "[nothing]";
        }
        record.prompts.back().outcome = std::move(outcome);
        answering = false;
    }

    if (walk != nullptr) {
        record.steps = walk->getSteps();
    }
    if (top.isEndScreen()) {
        record.ended = true;
        record.won = !over;
        record.gold = party.getTreasure();
        return true;
    }
    return false;
}

WalkRecord WalkRecorder::takeRecord() {
    if (!record.ended) {
        record.gold = PartyManager::getInstance().getTreasure();
    }
    return std::move(record);
}

std::string WalkRecorder::deathCause(bool inBattle) const {
    if (inBattle) {
        return DeathCauses::battle;
    }
    const DungeonEvent* event = walk != nullptr ? walk->getCurrentEvent() : nullptr;
    if (dynamic_cast<const PartyDeathEvent*>(event) != nullptr) {
        std::string cause = DeathCauses::ofPartyDeath(event->getViewString());
        return cause.empty() ? DeathCauses::other : cause;
    }
    if (dynamic_cast<const PromptEvent*>(event) != nullptr) {
        return DeathCauses::ofPromptOutcome(event->getViewString());
    }
    return DeathCauses::other;
}

std::string WalkRecorder::withoutNames(const std::string& text) {
    const PartyManager& party = PartyManager::getInstance();
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        const Adventurer* member = party.getPartyMember(static_cast<int>(i));
        if (member == nullptr) {
            continue;
        }
        const std::string& name = member->getName();
        // The space after the name is required: for "Rogue", the text "Rogue fell" becomes
        // "<member> fell", while "Rogues fell" stays as it is.
        if (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
            text[name.size()] == ' ') {
            return "<member>" + text.substr(name.size());
        }
    }
    return text;
}
