/*
 * Copies a member's health into its status line at each step event; the member must outlive the
 * view, which keeps a bare pointer to it.
 */
#include "creatures/PlayerStatView.h"

#include "creatures/Adventurer.h"
#include "engine/events/Event.h"

PlayerStatView::PlayerStatView(Adventurer* adventurer) : adventurer(adventurer) {
    setType("PlayerStatView");
    setValue(adventurer->getHealth());
    setViewString(adventurer->getName() + ": ");
}

int PlayerStatView::eventHandler(const engine::Event* event) {
    if (event->getType() != engine::STEP_EVENT) {
        return 0;
    }
    setValue(adventurer->getHealth());
    return 1;
}

int PlayerStatView::getFramesUnchanged() const {
    // A difference means the next step event will change the line, so no frame can be promised.
    return ownPromise<PlayerStatView>(getValue() == adventurer->getHealth() ? NO_LIMIT : 0);
}
