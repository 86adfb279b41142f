/*
 * Holds the start, done and finish states that the events of the walk share, and shows the message
 * only between start and finish.
 */
#include "dungeon/DungeonEvent.h"

#include "engine/events/EventKeyboard.h"
#include "engine/graphics/ViewLocation.h"
#include "scenes/Palette.h"

using namespace engine;

DungeonEvent::DungeonEvent(float probability) : probability(probability) {
    setType("DungeonEvent");
    setViewObjectLocation(ViewLocation::MESSAGE_LINE);
    setColor(Palette::WALK_MESSAGE);
}

void DungeonEvent::start() {
    active = true;
    // The space bar marks even an inactive event, so a press made during the walk must be
    // forgotten here, or the event would be done as soon as it started.
    keyPressed = false;
}

void DungeonEvent::finish() {
    active = false;
}

int DungeonEvent::eventHandler(const Event* event) {
    if (event->getType() == KEYBOARD_EVENT &&
        static_cast<const EventKeyboard*>(event)->getKey() == ' ') {
        keyPressed = true;
        return 1;
    }
    return 0;
}

void DungeonEvent::draw() {
    if (active) {
        ViewObject::draw();
    }
}
