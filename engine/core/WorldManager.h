#pragma once

#include "engine/core/Manager.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Object;

// Holds every object of the game world in insertion order, hands events to them, draws them
// by altitude and deletes the ones marked for deletion once the frame is over.
//
// Delivery works on a snapshot: an object created during delivery first hears the next
// event; one removed during delivery hears nothing more.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();

    int startUp() override;
    // Deletes every object still in the world, oldest first.
    void shutDown() override;

    int addObject(Object* object);
    // Takes the object out without deleting it; -1 when it was not in the world.
    int removeObject(Object* object);
    bool containsObject(const Object* object) const;
    const std::vector<Object*>& getAllObjects() const { return objects; }

    // Deletes the object after the current frame. Marking twice is harmless; -1 for an
    // object that is not in the world.
    int markForDelete(Object* object);
    bool isMarkedForDelete(const Object* object) const;

    // True while the object the pointer was taken from is still in the world. A holder that
    // keeps the pointer with the id it had then cannot mistake a newcomer at the same address
    // for it.
    bool isAlive(const Object* object, long id) const;

    int deliver(const Event* event);
    // The fewest frames that any object will leave unchanged (Object::getFramesUnchanged).
    int getFramesUnchanged() const;
    void draw();
    // Deletes what was marked, including what those deletions mark in turn.
    void update();

private:
    WorldManager();

    using Snapshot = std::vector<std::pair<Object*, long>>;

    std::vector<Object*> objects;
    std::vector<std::pair<Object*, long>> deletions;
    unsigned long removals = 0;
    // One snapshot per level of delivery (a handler may deliver another event), kept from
    // frame to frame so that delivering allocates nothing.
    std::vector<std::unique_ptr<Snapshot>> snapshots;
    size_t deliveryDepth = 0;
};

} // namespace engine
