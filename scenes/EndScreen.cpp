/*
 * Shows one message at half the display's width and ends the whole process when the space bar is
 * pressed.
 */
#include "scenes/EndScreen.h"

#include "engine/events/EventKeyboard.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/objects/TextObject.h"
#include "scenes/ScreenLayout.h"

#include <cstdlib>

using namespace engine;

EndScreen::EndScreen(const std::string& message) {
    auto* text = new TextObject();
    text->setViewString(message);
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    text->setPosition(
        IVector(graphics.getHorizontal() / 2, ScreenLayout::middleRow(graphics.getVertical())));
    addObject(text);
}

int EndScreen::eventHandler(const Event* event) {
    if (event->getType() == KEYBOARD_EVENT &&
        static_cast<const EventKeyboard*>(event)->getKey() == ' ') {
        // Does not return: static objects are destroyed, but the stack is not unwound, so callers'
        // local objects get no destructor call.
        std::exit(0);
    }
    return 0;
}
