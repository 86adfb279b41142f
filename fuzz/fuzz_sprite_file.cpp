// Arbitrary bytes as a sprite file, read directly and through the resource manager. Both must
// agree, a failure must name the file, and a sprite read must keep the limits of the format.
// A sprite that loads is drawn on the game's 80 x 41 memory display at the screen's corners
// and edges and beyond them, as a monster would be, and the frame is shown.
#include "FuzzFiles.h"

#include "engine/core/GameManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFile.h"
#include "engine/input/ScriptedKeyboard.h"

#include <memory>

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

void drawAtTheEdges(const engine::Sprite& sprite) {
    engine::GraphicsManager& graphics = engine::GraphicsManager::getInstance();
    const int columns = graphics.getHorizontal();
    const int rows = graphics.getVertical();
    const int width = sprite.getWidth();
    const int height = sprite.getHeight();
    const int xs[] = {0,      columns / 2 - width / 2, columns - width, columns - 1, columns, -1,
                      -width, -columns - width};
    const int ys[] = {0, rows / 2, rows - height, rows - 1, rows, -1, -height, -rows - height};
    for (int x : xs) {
        for (int y : ys) {
            graphics.drawSprite(engine::IVector(x, y), sprite, (x + y) & 7);
        }
    }
    graphics.swapBuffers();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    engine::GameManager& game = engine::GameManager::getInstance();
    game.setBackends(std::make_unique<engine::MemoryDisplay>(80, 41),
                     std::make_unique<engine::ScriptedKeyboard>());
    if (game.startUp() != 0) {
        __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string spriteFile = fuzzFile("sprite.txt");
    writeFuzzFile(spriteFile, data, size);

    trimFuzzLog();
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
    if (loaded) {
        drawAtTheEdges(*resources.getSprite(LABEL));
    }
    resources.unloadSprite(LABEL);
    return 0;
}
