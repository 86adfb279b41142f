// Arbitrary bytes as a monster stat file, loaded with a good sprite. A load either registers the
// monster or leaves the catalogue exactly as it was; anything else stops the fuzzer. A monster
// that loads is used as the game uses it: a copy fights a few blows against an adventurer and
// pays its reward when killed, so the sanitizers see the arithmetic of its values.
#include "FuzzFiles.h"

#include "catalogue/MonsterManager.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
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

// A few rounds of blows both ways, then the killing blow, as a battle deals them.
void fight(Monster& monster) {
    PartyManager& party = PartyManager::getInstance();
    party.setTreasure(0);
    Adventurer paladin("Paladin", 100, 100, 100, "A mighty paladin");
    for (int round = 0; round < 4 && !monster.isDead() && !paladin.isDead(); ++round) {
        const int blow = monster.doAttack();
        if (blow < 0 || blow > monster.getAttack() + 1) {
            __builtin_trap();
        }
        paladin.damage(blow);
        monster.damage(paladin.doAttack());
    }
    monster.damage(monster.getHealth());
    // Killed once, paid once.
    if (!monster.isDead() || party.getTreasure() != monster.getReward() ||
        paladin.getHealth() < 0) {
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
    trimFuzzLog();

    MonsterManager& monsters = MonsterManager::getInstance();
    const bool loaded = monsters.loadMonster(statFile, FUZZ_GOOD_SPRITE, LABEL, 3);
    const bool registered = monsters.getCount() == 1 && monsters.getLabel(0) == LABEL;
    if (loaded != registered || (!loaded && monsters.getCount() != 0)) {
        __builtin_trap();
    }
    if (loaded) {
        Monster* copy = monsters.getMonster(LABEL);
        if (copy == nullptr || copy->getHealth() < MonsterManager::MIN_HEALTH ||
            copy->getAttack() > MonsterManager::MAX_ATTACK ||
            copy->getReward() < MonsterManager::MIN_REWARD) {
            __builtin_trap();
        }
        fight(*copy);
        delete copy;
        // Back to an empty catalogue, so the cap on monsters never refuses a load; the shut-down
        // takes the sprite along.
        monsters.shutDown();
        startEmptyCatalogue();
    }
    if (engine::ResourceManager::getInstance().getSprite(LABEL) != nullptr) {
        __builtin_trap();
    }
    return 0;
}
