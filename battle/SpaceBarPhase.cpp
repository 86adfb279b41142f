/*
 * Remembers the space bar: done is never set back, so derived phases can test it at a later step.
 */
#include "battle/SpaceBarPhase.h"

#include "engine/events/EventKeyboard.h"

using namespace engine;

int SpaceBarPhase::eventHandler(const Event* event) {
    if (event->getType() == KEYBOARD_EVENT &&
        static_cast<const EventKeyboard*>(event)->getKey() == ' ') {
        done = true;
        return 1;
    }
    return 0;
}
