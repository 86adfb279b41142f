/*
 * Keeps a plain list of object pointers and drives each frame over it: events go out through
 * deliver, pictures through draw, and marked objects die in update. Marks and delivery snapshots
 * pair a pointer with the id read at that moment, and isAlive checks the pair before the pointer
 * is used again. Handlers and destructors may therefore change the list in the middle of a pass.
 */
#include "engine/core/WorldManager.h"

#include "engine/objects/Object.h"

#include <algorithm>

namespace engine {

WorldManager::WorldManager() {
    setType("WorldManager");
}

WorldManager& WorldManager::getInstance() {
    // Never destroyed: objects may still leave the world while the program exits.
    static WorldManager* instance = new WorldManager();
    return *instance;
}

int WorldManager::startUp() {
    return Manager::startUp();
}

void WorldManager::shutDown() {
    // Oldest first: an owner made before the objects it owns takes them along.
    while (!objects.empty()) {
        // The loop relies on each deletion taking the object out of objects; otherwise it would
        // delete the same pointer again.
        delete objects.front();
    }
    deletions.clear();
    Manager::shutDown();
}

int WorldManager::addObject(Object* object) {
    if (object == nullptr || containsObject(object)) {
        return -1;
    }
    objects.push_back(object);
    return 0;
}

int WorldManager::removeObject(Object* object) {
    auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end()) {
        return -1;
    }
    objects.erase(found);
    // A mark left behind could later hit a new object allocated at the same address.
    std::erase_if(deletions, [object](const auto& entry) { return entry.first == object; });
    // Tells a running deliver that its snapshot may now hold pointers that have left the world.
    ++removals;
    return 0;
}

bool WorldManager::containsObject(const Object* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

int WorldManager::markForDelete(Object* object) {
    if (!containsObject(object)) {
        return -1;
    }
    if (!isMarkedForDelete(object)) {
        deletions.emplace_back(object, object->getId());
    }
    return 0;
}

bool WorldManager::isMarkedForDelete(const Object* object) const {
    return std::any_of(deletions.begin(), deletions.end(),
                       [object](const auto& entry) { return entry.first == object; });
}

bool WorldManager::isAlive(const Object* object, long id) const {
    // The list is searched first, so a pointer that has left the world is compared but not
    // dereferenced.
    return containsObject(object) && object->getId() == id;
}

int WorldManager::deliver(const Event* event) {
    // Depth 0 uses snapshots[0], and an event delivered from inside a handler uses snapshots[1].
    // Each snapshot sits behind its own pointer, so the outer reference stays valid when the
    // nested call grows the vector.
    if (snapshots.size() <= deliveryDepth) {
        snapshots.push_back(std::make_unique<Snapshot>());
    }
    Snapshot& snapshot = *snapshots[deliveryDepth];
    snapshot.clear();
    for (Object* object : objects) {
        snapshot.emplace_back(object, object->getId());
    }
    ++deliveryDepth;
    const unsigned long removalsBefore = removals;
    int delivered = 0;
    for (const auto& entry : snapshot) {
        // While nothing has been removed, the entries need no check, which spares a list search
        // per object.
        if (removals != removalsBefore && !isAlive(entry.first, entry.second)) {
            continue;
        }
        entry.first->eventHandler(event);
        ++delivered;
    }
    --deliveryDepth;
    return delivered;
}

int WorldManager::getFramesUnchanged() const {
    int fewest = Object::NO_LIMIT;
    for (const Object* object : objects) {
        fewest = std::min(fewest, object->getFramesUnchanged());
    }
    // An empty world yields the starting value, Object::NO_LIMIT; a negative count from an object
    // is raised to 0.
    return std::max(fewest, 0);
}

void WorldManager::draw() {
    // Drawing never creates or removes objects, so the live list is safe here. Only the
    // altitudes in use are walked.
    unsigned used = 0;
    for (const Object* object : objects) {
        // One bit per altitude: objects at 0 and 3 give binary 1001, so only those two passes walk
        // the list.
        used |= 1u << object->getAltitude();
    }
    for (int altitude = 0; altitude <= MAX_ALTITUDE; ++altitude) {
        if ((used & (1u << altitude)) == 0) {
            continue;
        }
        for (Object* object : objects) {
            if (object->getAltitude() == altitude) {
                object->draw();
            }
        }
    }
}

void WorldManager::update() {
    while (!deletions.empty()) {
        std::vector<std::pair<Object*, long>> batch;
        // Destructors may add or erase marks, so the loop walks a private batch; new marks wait
        // for the next round of the while.
        batch.swap(deletions);
        for (const auto& entry : batch) {
            // An earlier deletion in this batch may already have taken this object along.
            if (isAlive(entry.first, entry.second)) {
                delete entry.first;
            }
        }
    }
}

} // namespace engine
