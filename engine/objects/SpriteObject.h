#pragma once

#include "engine/objects/Object.h"

namespace engine {

class Sprite;

// An object drawn as a sprite, its top-left corner at the object's position, in the
// object's colour. The sprite belongs to the ResourceManager and may be shared.
class SpriteObject : public Object {
public:
    explicit SpriteObject(bool addToWorld = true);

    // `setBox` is kept for callers that size a bounding box by the sprite; boxes are not used.
    void setSprite(Sprite* newSprite, bool setBox = true);
    Sprite* getSprite() const { return sprite; }

    void draw() override;
    // None: it changes only when told to, and whoever tells it answers for that frame.
    int getFramesUnchanged() const override { return ownPromise<SpriteObject>(NO_LIMIT); }

private:
    Sprite* sprite = nullptr;
};

} // namespace engine
