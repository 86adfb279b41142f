/*
 * Holds the scene stack behind one instance: the static calls forward to the member calls, and
 * popping builds on peeking. The stack exists only between startUp and shutDown, and it never
 * deletes a scene itself.
 */
#include "scenes/SceneManager.h"

#include "engine/core/WorldManager.h"
#include "scenes/Scene.h"

SceneManager::SceneManager() {
    setType("SceneManager");
}

SceneManager& SceneManager::getInstance() {
    // Never destroyed, like every manager: objects may still use it while the program exits.
    static SceneManager* instance = new SceneManager();
    return *instance;
}

int SceneManager::startUp() {
    if (hasStarted()) {
        return 0;
    }
    engine::Manager::startUp();
    stack = std::make_unique<engine::DynamicPtrArray<Scene>>(8);
    return 0;
}

void SceneManager::shutDown() {
    stack.reset();
    engine::Manager::shutDown();
}

void SceneManager::push(Scene* scene) {
    getInstance().pushStack(scene);
}
Scene* SceneManager::pop() {
    return getInstance().popStack();
}
bool SceneManager::popKill() {
    return getInstance().popKillStack();
}
Scene* SceneManager::peek() {
    return getInstance().peekStack();
}

void SceneManager::pushStack(Scene* scene) {
    stack->add(scene);
}

Scene* SceneManager::popStack() {
    Scene* top = peekStack();
    if (top != nullptr) {
        // The top is the last element, so with three scenes this removes index 2. A null peek has
        // already ruled out size 0, where the index would be -1.
        stack->removeAt(static_cast<int>(stack->getSize()) - 1);
    }
    return top;
}

bool SceneManager::popKillStack() {
    Scene* top = popStack();
    if (top == nullptr) {
        return false;
    }
    // The scene has left the stack by now, so peek no longer returns one that is marked for
    // deletion.
    engine::WorldManager::getInstance().markForDelete(top);
    return true;
}

Scene* SceneManager::peekStack() const {
    // Also covers the time before startUp and after shutDown, when there is no stack: callers then
    // see no top scene.
    if (!stack || stack->isEmpty()) {
        return nullptr;
    }
    return stack->get(static_cast<int>(stack->getSize()) - 1);
}
