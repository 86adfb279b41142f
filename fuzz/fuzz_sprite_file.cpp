// Arbitrary bytes as a sprite file, read directly and through the resource manager. Both must
// agree, a failure must name the file, and a sprite read must keep the limits of the format.
#include "FuzzFiles.h"

#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFile.h"

namespace {

const char* const LABEL = "fuzzed";

bool keepsTheFormat(const engine::Sprite& sprite) {
    const int width = sprite.getWidth();
    const int height = sprite.getHeight();
    if (width < 1 || width > 200 || height < 1 || height > 100) {
        return false;
    }
    for (int row = 0; row < height; ++row) {
        const std::string& text = sprite.getRow(row);
        if (static_cast<int>(text.size()) != width) {
            return false;
        }
        for (char ch : text) {
            if (ch < 32 || ch > 126) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string spriteFile = fuzzFile("sprite.txt");
    writeFuzzFile(spriteFile, data, size);

    std::string error;
    std::unique_ptr<engine::Sprite> sprite = engine::readSpriteFile(spriteFile, LABEL, error);
    if (sprite ? !keepsTheFormat(*sprite) : error.rfind(spriteFile + ":", 0) != 0) {
        __builtin_trap();
    }

    engine::ResourceManager& resources = engine::ResourceManager::getInstance();
    const bool loaded = resources.loadSprite(spriteFile, LABEL);
    if (loaded != (sprite != nullptr) || loaded != (resources.getSprite(LABEL) != nullptr)) {
        __builtin_trap();
    }
    resources.unloadSprite(LABEL);
    return 0;
}
