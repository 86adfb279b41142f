/*
 * Checks which scene on the stack may act and who deletes scenes and their children. A scene
 * returns 0 for a step event while it is on top and 1 while it is paused, whether covered or not
 * on the stack. Popping for deletion only marks the scene in the world; the next frame deletes it,
 * and its destructor marks its children in turn. A list of numbers filled by the children's
 * destructors shows what died and in which order.
 */
#include "scenes/Scene.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventStep.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <new>
#include <vector>

using engine::WorldManager;

namespace {

const engine::EventStep step;

// A world object that notes its number in a shared list when it is deleted.
class Tracked : public engine::Object {
public:
    // The object keeps a reference to the list and writes to it when it dies, so the list must
    // outlive it. Declaring the list before the screen makes it go after the screen. With inWorld
    // false the object is not registered in the world.
    Tracked(std::vector<int>& deleted, int number, bool inWorld = true)
        : engine::Object(inWorld), deleted(deleted), number(number) {}
    ~Tracked() override { deleted.push_back(number); }

private:
    std::vector<int>& deleted;
    int number;
};

} // namespace

TEST(SceneStack, EmptyStackHasNoTopAndEveryScenePauses) {
    GameScreen screen;
    auto* scene = new Scene();
    auto* dungeon = new DungeonScene(60);

    EXPECT_EQ(SceneManager::peek(), nullptr);
    // An empty stack is no error: pop gives null and popKill reports false.
    EXPECT_EQ(SceneManager::pop(), nullptr);
    EXPECT_FALSE(SceneManager::popKill());
    EXPECT_EQ(scene->eventHandler(&step), 1);
    EXPECT_EQ(dungeon->eventHandler(&step), 1);
    // A paused walk does not count down.
    EXPECT_EQ(dungeon->getStepTimer(), DungeonScene::STEP_FRAMES);
}

TEST(SceneStack, OnlyTheTopSceneActsAndPopKillHandsTheTopToTheWorld) {
    GameScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* a = new Scene();
    auto* b = new Scene();
    SceneManager::push(a);
    SceneManager::push(b);
    EXPECT_EQ(SceneManager::peek(), b);
    EXPECT_EQ(a->eventHandler(&step), 1);
    EXPECT_EQ(b->eventHandler(&step), 0);

    EXPECT_TRUE(SceneManager::popKill());
    EXPECT_EQ(SceneManager::peek(), a);
    EXPECT_EQ(a->eventHandler(&step), 0);
    // The popped scene is marked but exists until the next frame, and in between it must already
    // count as paused.
    EXPECT_TRUE(world.isMarkedForDelete(b));
    ASSERT_TRUE(world.containsObject(b));
    EXPECT_EQ(b->eventHandler(&step), 1);
    EXPECT_FALSE(world.isMarkedForDelete(a));

    screen.runFrames(1);
    EXPECT_FALSE(world.containsObject(b));
    EXPECT_TRUE(world.containsObject(a));
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 1u);
}

TEST(SceneStack, PopHandsTheSceneBackWithoutDeletingIt) {
    GameScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* scene = new Scene();
    SceneManager::push(scene);

    EXPECT_EQ(SceneManager::pop(), scene);
    EXPECT_EQ(SceneManager::peek(), nullptr);
    // Frames delete what is marked, so surviving two of them shows that pop marks nothing. The
    // scene is then the caller's to delete.
    screen.runFrames(2);
    EXPECT_TRUE(world.containsObject(scene));
    EXPECT_FALSE(world.isMarkedForDelete(scene));
    delete scene;
}

TEST(SceneStack, SecondStartUpKeepsTheStack) {
    GameScreen screen;
    auto* a = new Scene();
    auto* b = new Scene();
    SceneManager::push(a);
    SceneManager::push(b);

    // A repeated start reports success, 0, but must not clear the scenes already pushed.
    EXPECT_EQ(SceneManager::getInstance().startUp(), 0);
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 2u);
    EXPECT_EQ(SceneManager::pop(), b);
    EXPECT_EQ(SceneManager::peek(), a);
    delete b;
}

TEST(SceneChildren, DestroyedSceneMarksExactlyItsChildrenInOrder) {
    std::vector<int> deleted;
    GameScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* scene = new Scene();
    // Never added to the scene, so it must survive the scene's end.
    auto* stranger = new Tracked(deleted, 0);
    Tracked* children[] = {new Tracked(deleted, 1), new Tracked(deleted, 2),
                           new Tracked(deleted, 3)};
    for (Tracked* child : children) {
        scene->addObject(child);
    }
    EXPECT_EQ(scene->getChildCount(), 3u);
    EXPECT_TRUE(scene->isChild(children[1]));
    EXPECT_FALSE(scene->isChild(stranger));

    SceneManager::push(scene);
    SceneManager::popKill();
    screen.runFrames(1);

    // One frame is enough for the scene and its children, which go in the order they were added.
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(world.containsObject(stranger));
    EXPECT_FALSE(world.isMarkedForDelete(stranger));
}

// The world owns the scenes: shutting the engine down first and the scene stack after it must
// not touch the scenes the world deleted (ASan in the sanitize build).
TEST(SceneStack, ShutDownAfterTheWorldOnlyForgetsTheStack) {
    std::vector<int> deleted;
    GameScreen screen;
    auto* scene = new Scene();
    scene->addObject(new Tracked(deleted, 1));
    SceneManager::push(scene);
    engine::GameManager::getInstance().shutDown();
    EXPECT_EQ(deleted, std::vector<int>{1});

    SceneManager::getInstance().shutDown();
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 0u);
    EXPECT_EQ(SceneManager::peek(), nullptr);
}

TEST(SceneStack, ShutDownLeavesTheScenesToTheWorld) {
    std::vector<int> deleted;
    GameScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* scene = new Scene();
    scene->addObject(new Tracked(deleted, 1));
    SceneManager::push(scene);
    // The reverse order: the stack goes first, and neither the scene nor its child may be deleted
    // by it.
    SceneManager::getInstance().shutDown();
    EXPECT_TRUE(world.containsObject(scene));
    EXPECT_TRUE(deleted.empty());
}

// A child that died is no longer a child, and a newcomer at its address never becomes one.
TEST(SceneChildren, ChildrenAreKnownByAddressAndId) {
    std::vector<int> deleted;
    GameScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* scene = new Scene();
    auto* first = new Tracked(deleted, 1);
    auto* second = new Tracked(deleted, 2);
    scene->addObject(first);
    scene->addObject(second);
    world.markForDelete(first);
    screen.runFrames(1);
    // The dead child drops out and the rest move up: the second child is now at index 0, and an
    // index past the end gives null.
    EXPECT_EQ(scene->getChildCount(), 1u);
    EXPECT_EQ(scene->getChild(0), second);
    EXPECT_EQ(scene->getChild(1), nullptr);

    // A newcomer built where the second child was: same address, new id.
    second->~Tracked();
    // Reuses the memory of the destroyed child, so a check by address alone would take the
    // newcomer for a child, and deleting the scene would mark it.
    auto* newcomer = new (second) Tracked(deleted, 3);
    EXPECT_FALSE(scene->isChild(newcomer));
    EXPECT_EQ(scene->getChildCount(), 0u);
    delete scene;
    EXPECT_FALSE(world.isMarkedForDelete(newcomer));
    newcomer->~Tracked();
    ::operator delete(static_cast<void*>(newcomer));
    // 1 died in the frame, 2 by the direct destructor call and 3 by the one just above; deleting
    // the scene added none.
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(SceneChildren, ObjectsOutsideTheWorldAreIgnored) {
    std::vector<int> deleted;
    GameScreen screen;
    Scene scene;
    Tracked outsider(deleted, 1, false);
    // The object lives on the stack, so it must not become a child: the scene marks its children
    // for deletion when it dies.
    scene.addObject(&outsider);
    EXPECT_EQ(scene.getChildCount(), 0u);
    EXPECT_FALSE(scene.isChild(&outsider));
}
