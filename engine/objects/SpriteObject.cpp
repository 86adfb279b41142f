/*
 * Draws a borrowed sprite at the object's position, or nothing while none is set.
 */
#include "engine/objects/SpriteObject.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Sprite.h"

namespace engine {

SpriteObject::SpriteObject(bool addToWorld) : Object(addToWorld) {
    setType("SpriteObject");
}

void SpriteObject::setSprite(Sprite* newSprite, bool) {
    // Only the pointer is kept, so replace it before the sprite is unloaded.
    sprite = newSprite;
}

void SpriteObject::draw() {
    if (sprite == nullptr) {
        return;
    }
    GraphicsManager::getInstance().drawSprite(getPosition(), *sprite, getColor());
}

} // namespace engine
