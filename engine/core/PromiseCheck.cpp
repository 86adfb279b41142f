/*
 * Draws a frame that was not shown and compares it with the one on the screen, naming an object to
 * blame when they differ. noteShown first records a hash of what each object draws alone; check
 * compares whole frames, and only on a difference does culprit draw the objects singly again to
 * compare them with those records. All of this uses the graphics manager's back buffer, which is
 * cleared again afterwards.
 */
#include "engine/core/PromiseCheck.h"

#include "engine/core/WorldManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/objects/Object.h"

#include <algorithm>

namespace engine {

// Null gives the hash of an empty frame, which culprit uses to recognise an object that draws
// nothing.
std::uint64_t PromiseCheck::pictureOf(Object* object) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.clearFrame();
    if (object != nullptr) {
        object->draw();
    }
    const Canvas& canvas = graphics.getBackBuffer();
    // FNV-1a over every cell.
    std::uint64_t hash = 14695981039346656037ull;
    // The scan order is fixed, so a character that moves by one cell changes the hash although no
    // position is hashed.
    for (int y = 0; y < canvas.getHeight(); ++y) {
        for (int x = 0; x < canvas.getWidth(); ++x) {
            const Cell& cell = canvas.at(x, y);
            for (unsigned char byte :
                 {static_cast<unsigned char>(cell.ch), static_cast<unsigned char>(cell.color)}) {
                hash = (hash ^ byte) * 1099511628211ull;
            }
        }
    }
    graphics.clearFrame();
    return hash;
}

void PromiseCheck::noteShown(long frame) {
    shown.clear();
    for (Object* object : WorldManager::getInstance().getAllObjects()) {
        shown.push_back({object, object->getId(), object->getType(), pictureOf(object)});
    }
    shownFrame = frame;
}

std::string PromiseCheck::check(long frame) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    WorldManager::getInstance().draw();
    const bool same = graphics.getBackBuffer() == graphics.getShownFrame();
    graphics.clearFrame();
    if (same) {
        return {};
    }
    return "Frame " + std::to_string(frame) +
           " was let pass unseen but changes the screen: " + culprit();
}

std::string PromiseCheck::culprit() const {
    const std::string since = "frame " + std::to_string(shownFrame);
    const std::uint64_t nothing = pictureOf(nullptr);
    for (Object* object : WorldManager::getInstance().getAllObjects()) {
        // The id is compared as well, since a new object may occupy the address of a deleted one.
        const auto before = std::find_if(shown.begin(), shown.end(), [object](const Drawing& d) {
            return d.object == object && d.id == object->getId();
        });
        const std::uint64_t now = pictureOf(object);
        if (before == shown.end() && now != nothing) {
            return object->getType() + ", new since " + since + ", draws";
        }
        if (before != shown.end() && before->picture != now) {
            return object->getType() + " draws otherwise than in " + since;
        }
    }
    const WorldManager& world = WorldManager::getInstance();
    // The pointer may be stale by now, so the type is read from the record and not through it.
    for (const Drawing& gone : shown) {
        if (!world.isAlive(gone.object, gone.id) && gone.picture != nothing) {
            return "the " + gone.type + " of " + since + " is gone";
        }
    }
    // Reached when every single drawing is unchanged but the whole is not, as when two overlapping
    // objects swap their drawing order.
    return "no single object draws otherwise than in " + since;
}

void PromiseCheck::forget() {
    shown.clear();
    shownFrame = -1;
}

} // namespace engine
