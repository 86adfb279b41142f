// Arbitrary bytes as a monster stat file, loaded with a good sprite. A load either registers the
// monster or leaves the catalogue exactly as it was; anything else stops the fuzzer.
#include "FuzzFiles.h"

#include "catalogue/MonsterManager.h"
#include "engine/graphics/ResourceManager.h"

#include <unistd.h>

namespace {

const char* const LABEL = "fuzzed";

// Starts the catalogue in an empty folder, so none of the game's own monsters is loaded and
// every run begins with a count of 0.
void startEmptyCatalogue() {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(fuzzFolder().c_str()) != 0) {
        __builtin_trap();
    }
    MonsterManager::getInstance().startUp();
    if (chdir(here) != 0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    startEmptyCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string statFile = fuzzFile("stat.txt");
    writeFuzzFile(statFile, data, size);

    MonsterManager& monsters = MonsterManager::getInstance();
    const bool loaded = monsters.loadMonster(statFile, FUZZ_GOOD_SPRITE, LABEL, 3);
    const bool registered = monsters.getCount() == 1 && monsters.getLabel(0) == LABEL;
    if (loaded != registered || (!loaded && monsters.getCount() != 0)) {
        __builtin_trap();
    }
    if (loaded) {
        // Back to an empty catalogue, so the cap on monsters never refuses a load.
        monsters.shutDown();
        startEmptyCatalogue();
    }
    engine::ResourceManager::getInstance().unloadSprite(LABEL);
    return 0;
}
