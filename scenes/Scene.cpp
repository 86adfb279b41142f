#include "scenes/Scene.h"

#include "engine/core/WorldManager.h"
#include "scenes/SceneManager.h"

using engine::WorldManager;

Scene::Scene()
    : engine::Object(true),
      children(std::make_unique<engine::DynamicPtrArray<engine::Object>>(32)) {
    setType("Scene");
    setSolidness(2);
}

Scene::~Scene() {
    WorldManager& world = WorldManager::getInstance();
    for (unsigned i = 0; i < children->getSize(); ++i) {
        world.markForDelete(children->get(static_cast<int>(i)));
    }
    children->clear();
}

void Scene::addObject(engine::Object* object) {
    if (WorldManager::getInstance().containsObject(object)) {
        children->add(object);
    }
}

void Scene::removeObject(engine::Object* object) {
    if (WorldManager::getInstance().containsObject(object)) {
        children->remove(object);
    }
}

bool Scene::isChild(const engine::Object* object) const {
    return children->contains(object);
}

int Scene::eventHandler(const engine::Event*) {
    return SceneManager::peek() != this ? 1 : 0;
}
