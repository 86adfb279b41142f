/*
 * Loads sprites through readSpriteFile and owns them in a map keyed by label. getSprite lends raw
 * pointers into that map, which stay valid until the label is unloaded or the manager shuts down.
 * A failed load leaves the map as it was and logs the reader's message.
 */
#include "engine/graphics/ResourceManager.h"

#include "engine/core/LogManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFile.h"

namespace engine {

ResourceManager::ResourceManager() {
    setType("ResourceManager");
}

ResourceManager& ResourceManager::getInstance() {
    // Never deleted, so the manager can still be reached while other statics are destroyed at
    // exit.
    static ResourceManager* instance = new ResourceManager();
    return *instance;
}

int ResourceManager::startUp() {
    return Manager::startUp();
}

void ResourceManager::shutDown() {
    // Pointers handed out by getSprite dangle from here on.
    sprites.clear();
    Manager::shutDown();
}

bool ResourceManager::loadSprite(const std::string& fileName, const std::string& label,
                                 const SpriteLimits& limits) {
    // Tested before the file is read. Replacing the entry instead would destroy a sprite that
    // objects may still point to.
    if (sprites.count(label) != 0) {
        LogManager::getInstance().writeLog("ERROR: Sprite label '%s' is already loaded",
                                           label.c_str());
        return false;
    }
    std::string error;
    std::unique_ptr<Sprite> sprite = readSpriteFile(fileName, label, limits, error);
    if (!sprite) {
        LogManager::getInstance().writeLog("ERROR: Cannot load sprite '%s': %s", label.c_str(),
                                           error.c_str());
        return false;
    }
    sprites.emplace(label, std::move(sprite));
    return true;
}

bool ResourceManager::unloadSprite(const std::string& label) {
    return sprites.erase(label) != 0;
}

Sprite* ResourceManager::getSprite(const std::string& label) const {
    auto found = sprites.find(label);
    return found == sprites.end() ? nullptr : found->second.get();
}

} // namespace engine
