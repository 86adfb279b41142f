/*
 * Gives each object a rising id and ties its lifetime to the world's list, with handlers that do
 * nothing by default.
 */
#include "engine/objects/Object.h"

#include "engine/core/WorldManager.h"

namespace engine {

namespace {
long nextObjectId = 0;
}

Object::Object(bool addToWorld) : id(nextObjectId++) {
    // The derived parts are not built yet, so virtual calls made now reach Object's own versions.
    if (addToWorld) {
        WorldManager::getInstance().addObject(this);
    }
}

Object::~Object() {
    WorldManager::getInstance().removeObject(this);
}

int Object::eventHandler(const Event*) {
    return 0;
}

void Object::draw() {}

int Object::setAltitude(int newAltitude) {
    if (newAltitude < 0 || newAltitude > MAX_ALTITUDE) {
        return -1;
    }
    altitude = newAltitude;
    return 0;
}

} // namespace engine
