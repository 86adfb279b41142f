/*
 * Groups world objects under a scene without owning them: each child is kept as a pointer with its
 * id, and every lookup asks the world whether that pair still lives. Dead entries stay in the list
 * and are passed over, so counts and indexes cover living children only.
 */
#include "scenes/Scene.h"

#include "engine/core/WorldManager.h"
#include "scenes/SceneManager.h"

#include <algorithm>

using engine::WorldManager;

Scene::Scene() : engine::Object(true) {
    setType("Scene");
    setSolidness(2);
    children.reserve(32);
}

Scene::~Scene() {
    WorldManager& world = WorldManager::getInstance();
    for (const Child& child : children) {
        if (isAlive(child)) {
            world.markForDelete(child.first);
        }
    }
}

bool Scene::isAlive(const Child& child) {
    return WorldManager::getInstance().isAlive(child.first, child.second);
}

void Scene::addObject(engine::Object* object) {
    // The world is asked first because the pointer may be stale; the id is read only from an
    // object it holds.
    if (WorldManager::getInstance().containsObject(object)) {
        children.emplace_back(object, object->getId());
    }
}

void Scene::removeObject(engine::Object* object) {
    if (!WorldManager::getInstance().containsObject(object)) {
        return;
    }
    auto found = std::find_if(children.begin(), children.end(), [object](const Child& child) {
        return child.first == object && isAlive(child);
    });
    if (found != children.end()) {
        children.erase(found);
    }
}

bool Scene::isChild(const engine::Object* object) const {
    return std::any_of(children.begin(), children.end(), [object](const Child& child) {
        return child.first == object && isAlive(child);
    });
}

unsigned Scene::getChildCount() const {
    return static_cast<unsigned>(std::count_if(children.begin(), children.end(), isAlive));
}

engine::Object* Scene::getChild(int index) const {
    for (const Child& child : children) {
        // The index drops only on living children, since && stops at a dead one. With A dead and B
        // and C alive, index 1 passes B and returns C.
        if (isAlive(child) && index-- == 0) {
            return child.first;
        }
    }
    return nullptr;
}

int Scene::eventHandler(const engine::Event*) {
    return SceneManager::peek() != this ? 1 : 0;
}
