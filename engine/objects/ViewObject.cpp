/*
 * Places a text object at a screen anchor and draws it there, with position and alignment kept in
 * the object between the two steps.
 */
#include "engine/objects/ViewObject.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ViewLocation.h"

namespace engine {

ViewObject::ViewObject(bool addToWorld) : Object(addToWorld) {
    setType("ViewObject");
}

int ViewObject::setViewObjectLocation(int newLocation) {
    if (newLocation < ViewLocation::TOP_LEFT || newLocation > ViewLocation::BOTTOM_RIGHT) {
        return -1;
    }
    location = newLocation;
    setPosition(GraphicsManager::anchorOf(newLocation));
    justification = GraphicsManager::justificationOf(newLocation);
    return 0;
}

std::string ViewObject::getRenderString() const {
    // No separator is added: "Lives " with 3 gives "Lives 3".
    return viewString + std::to_string(value);
}

void ViewObject::draw() {
    // The virtual getRenderString lets TextObject drop the value without its own draw.
    GraphicsManager::getInstance().drawString(getPosition(), static_cast<int>(justification),
                                              getRenderString(), getColor());
}

} // namespace engine
