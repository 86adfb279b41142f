#include "battle/AdventurerSelectPhase.h"

#include "battle/TargetSelectPhase.h"
#include "creatures/PartyManager.h"
#include "engine/events/EventKeyboard.h"

using namespace engine;

int AdventurerSelectPhase::eventHandler(const Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    int index = static_cast<const EventKeyboard*>(event)->getKey() - '1';
    if (index < 0) {
        return 0;
    }
    PartyManager& party = PartyManager::getInstance();
    if (static_cast<unsigned>(index) >= party.getPartySize()) {
        return 0;
    }
    selected = party.getPartyMember(index);
    return 1;
}

std::string AdventurerSelectPhase::getKeyHint() const {
    return "1-" + std::to_string(PartyManager::getInstance().getPartySize()) + " attacker";
}

BattlePhase* AdventurerSelectPhase::getNext() {
    if (selected == nullptr) {
        return nullptr;
    }
    return new TargetSelectPhase(selected, getBattle());
}
