#include "battle/AdventurerSelectPhase.h"

#include "battle/TargetSelectPhase.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "engine/events/EventKeyboard.h"

using namespace engine;

int AdventurerSelectPhase::eventHandler(const Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    // Any key code may come (a page or a replay can send one): it is compared before '1' is
    // taken from it, so no code overflows.
    const int key = static_cast<const EventKeyboard*>(event)->getKey();
    if (key < '1') {
        return 0;
    }
    const unsigned index = static_cast<unsigned>(key - '1');
    PartyManager& party = PartyManager::getInstance();
    if (index >= party.getPartySize()) {
        return 0;
    }
    selected = party.getPartyMember(static_cast<int>(index));
    return 1;
}

std::string AdventurerSelectPhase::getKeyHint() const {
    // The living members with their keys; a dead member's key is left out, not renumbered.
    PartyManager& party = PartyManager::getInstance();
    std::string hint;
    const int size = static_cast<int>(party.getPartySize());
    for (int index = 0; index < size; ++index) {
        const Adventurer* member = party.getPartyMember(index);
        if (member == nullptr || member->getHealth() <= 0) {
            continue;
        }
        // Two spaces go between entries, none before the first.
        if (!hint.empty()) {
            hint += "  ";
        }
        hint += std::to_string(index + 1) + " " + member->getName();
    }
    return hint;
}

BattlePhase* AdventurerSelectPhase::getNext() {
    if (selected == nullptr) {
        return nullptr;
    }
    return new TargetSelectPhase(selected, getBattle());
}
