#pragma once

#include "engine/containers/DynamicPtrArray.h"
#include "engine/core/Manager.h"

#include <memory>

class Scene;

// The stack of scenes in play; the top is the scene the player deals with.
class SceneManager : public engine::Manager {
public:
    static SceneManager& getInstance();

    // Creates the empty stack; a second call keeps the stack as it is.
    int startUp() override;
    // Forgets the scenes still on the stack; the world, which owns them, deletes them.
    void shutDown() override;

    // These act on the single instance, which must have started.
    static void push(Scene* scene);
    // The top scene, taken off the stack but not deleted; null for an empty stack.
    static Scene* pop();
    // Takes the top scene off and hands it to the world for deletion; false when empty.
    static bool popKill();
    static Scene* peek();

    void pushStack(Scene* scene);
    Scene* popStack();
    bool popKillStack();
    Scene* peekStack() const;
    unsigned getDepth() const { return stack ? stack->getSize() : 0; }

private:
    SceneManager();

    std::unique_ptr<engine::DynamicPtrArray<Scene>> stack;
};
