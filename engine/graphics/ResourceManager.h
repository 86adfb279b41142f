#pragma once

#include "engine/core/Manager.h"
#include "engine/graphics/SpriteFile.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Sprite;

// Holds the sprites by label. Several labels may load the same file; each gets its own sprite.
class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();

    int startUp() override;
    // Unloads every sprite.
    void shutDown() override;

    // Reads the file (see SpriteFile.h) and keeps the sprite under the label. False, with an
    // "ERROR: " line in the log, when the file is wrong, larger than the limits or the label
    // is taken.
    bool loadSprite(const std::string& fileName, const std::string& label,
                    const SpriteLimits& limits = {});
    bool unloadSprite(const std::string& label);
    // Null when nothing is loaded under the label.
    Sprite* getSprite(const std::string& label) const;
    int getSpriteCount() const { return static_cast<int>(sprites.size()); }

private:
    ResourceManager();

    std::map<std::string, std::unique_ptr<Sprite>> sprites;
};

} // namespace engine
