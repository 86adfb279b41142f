/*
 * Loads the monster templates from stat and sprite files and hands out copies of them for play.
 * Start-up creates an empty table and then loads the catalogue row by row; a template enters the
 * table only when its stats, line ends and sprite have all passed. The table finds templates by
 * label, while the labels array numbers them from 0 to count - 1 for random choice and for
 * unloading, so the two must change together. Shutting down deletes the templates and unloads
 * their sprites.
 */
#include "catalogue/MonsterManager.h"

#include "catalogue/StatFileReader.h"
#include "creatures/Monster.h"
#include "engine/core/LogManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// One monster of the game: the label names its stat file and its table entry, and the sprite name
// is kept apart so that two monsters can share a drawing.
struct CatalogueRow {
    const char* label;
    const char* spriteName;
    int color;
};

// The order here is the load order, and so the order of the labels that getLabel and randomMonster
// index.
const CatalogueRow catalogue[] = {
    {"centaur", "centaur", Color::YELLOW},  {"statue", "statue", Color::WHITE},
    {"werewolf", "werewolf", Color::WHITE}, {"imp", "imp", Color::RED},
    {"slime", "slime", Color::BLUE},        {"advslime", "slime", Color::MAGENTA},
    {"satyr", "satyr", Color::YELLOW},      {"dragon", "dragon", Color::GREEN},
};

// Paths may be written with either separator.
std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

std::vector<MonsterManager::CatalogueEntry> MonsterManager::getCatalogue() {
    std::vector<CatalogueEntry> entries;
    for (const CatalogueRow& row : catalogue) {
        // The row "advslime" gives monsters/stat-advslime.txt with sprites/mon-slime-spr.txt.
        entries.push_back({std::string("monsters/stat-") + row.label + ".txt",
                           std::string("sprites/mon-") + row.spriteName + "-spr.txt", row.label,
                           row.color});
    }
    return entries;
}

MonsterManager::MonsterManager() {
    setType("MonsterManager");
}

MonsterManager& MonsterManager::getInstance() {
    // Never destroyed, like every manager: objects may still use it while the program exits.
    static MonsterManager* instance = new MonsterManager();
    return *instance;
}

int MonsterManager::startUp() {
    if (hasStarted()) {
        return 0;
    }
    // Must come before the loop, since loadMonster refuses to work without a table.
    startUpEmpty();
    for (const CatalogueEntry& entry : getCatalogue()) {
        // The result is not checked: a monster that fails to load is left out and the start goes
        // on with the others.
        loadMonster(entry.statFile, entry.spriteFile, entry.label, entry.color);
    }
    return 0;
}

// Starts the manager with no monsters, so that a caller can load its own with loadMonster. A
// second call changes nothing.
void MonsterManager::startUpEmpty() {
    if (hasStarted()) {
        return;
    }
    count = 0;
    engine::Manager::startUp();
    table = std::make_unique<HashTable<Monster>>(128);
}

void MonsterManager::shutDown() {
    if (!hasStarted()) {
        return;
    }
    engine::Manager::shutDown();
    releaseTemplates();
}

void MonsterManager::releaseTemplates() {
    if (table) {
        // The table holds the pointers to the templates, so they are deleted through it before it
        // goes.
        table->forEach([](const std::string&, Monster* monster) { delete monster; });
        table.reset();
    }
    // The sprites go with the templates, so a later start-up can load them again.
    ResourceManager& resources = ResourceManager::getInstance();
    // The loop needs the old count, which is therefore set to 0 only afterwards.
    for (int i = 0; i < count; ++i) {
        resources.unloadSprite(labels[static_cast<size_t>(i)]);
        labels[static_cast<size_t>(i)].clear();
    }
    count = 0;
}

bool MonsterManager::loadMonster(std::string statFile, std::string spriteFile, std::string label,
                                 int color) {
    // A label already in the table is refused, so the first template stays and no label is listed
    // twice.
    if (!table || table->contains(label)) {
        return false;
    }
    if (count >= MAX_MONSTERS) {
        return false;
    }
    LogManager& log = LogManager::getInstance();
    statFile = withSlashes(std::move(statFile));
    spriteFile = withSlashes(std::move(spriteFile));

    // Only a regular file is read: a pipe or a device could hold up the start of the game for
    // ever. Anything else reads like a missing file.
    std::ifstream file;
    // With an error code the check answers false for a path it cannot examine instead of throwing.
    std::error_code notFound;
    if (std::filesystem::is_regular_file(statFile, notFound)) {
        // Binary mode keeps the CR characters on every platform; the line-end checks below depend
        // on them.
        file.open(statFile, std::ios::binary);
    }
    int line = 0;
    int error = 0;
    // Captures by reference, so it reports the line reached at the time of the call. It returns
    // false so that callers can return its result directly.
    auto failAt = [&]() {
        log.writeLog("ERROR: Could not load %s. Error at line %d", statFile.c_str(), line);
        return false;
    };
    // A value outside its range fails at its own line, named like a malformed one.
    auto outOfRange = [&](const char* key, long long value, long long lowest, long long highest) {
        if (value >= lowest && value <= highest) {
            return false;
        }
        // The reader has already moved past the value, so step back to the line it stood on.
        --line;
        log.writeLog("ERROR: %s line %d: %s %lld is outside %lld to %lld", statFile.c_str(), line,
                     key, value, lowest, highest);
        return true;
    };
    std::string name = readLineString(file, &line, "name", &error);
    if (error != 0 || outOfRange("name length", static_cast<long long>(name.size()), 0, MAX_NAME)) {
        return failAt();
    }
    int health = readLineInt(file, &line, "health", &error);
    if (error != 0 || outOfRange("health", health, MIN_HEALTH, MAX_HEALTH)) {
        return failAt();
    }
    int attack = readLineInt(file, &line, "attack", &error);
    if (error != 0 || outOfRange("attack", attack, MIN_ATTACK, MAX_ATTACK)) {
        return failAt();
    }
    int reward = readLineInt(file, &line, "reward", &error);
    if (error != 0 || outOfRange("reward", reward, MIN_REWARD, MAX_REWARD)) {
        return failAt();
    }
    std::string description = readLineString(file, &line, "description", &error);
    if (error != 0 || outOfRange("description length", static_cast<long long>(description.size()),
                                 0, MAX_DESCRIPTION)) {
        return failAt();
    }
    std::string end = readStatLine(file);
    if (!end.empty()) {
        // Cuts the CR that ends the line. A last line of "eof" without a CR becomes "eo" and fails
        // the test below.
        end.pop_back();
    }
    if (end != "eof") {
        log.writeLog("ERROR: No eof in monster stat");
        // Said beside it: which file, and the likely cause, line ends another system wrote.
        if (firstLineWithoutCr(file, EOF_LINE + 1) == 0) {
            log.writeLog("ERROR: %s: its lines end in LF where the stat files end in CR LF",
                         statFile.c_str());
        }
        return false;
    }
    // A line ending in LF alone among CR LF lines would lose the last character of its value.
    const int lfLine = firstLineWithoutCr(file, EOF_LINE + 1);
    // A negative result means that no line lacks its CR; otherwise the result becomes the line
    // that failAt names.
    if (lfLine >= 0) {
        line = lfLine;
        log.writeLog("ERROR: %s line %d: ends in LF alone where the others end in CR LF",
                     statFile.c_str(), line);
        return failAt();
    }

    // Held by a unique_ptr so that a failed sprite load below frees it.
    auto monster = std::make_unique<Monster>(name, health, attack, reward, description);
    monster->setColor(color);
    ResourceManager& resources = ResourceManager::getInstance();
    // The sprite is registered under the label and not its file name, so "slime" and "advslime"
    // have an entry each and releaseTemplates can unload both by label.
    if (!resources.loadSprite(spriteFile, label, {MAX_SPRITE_WIDTH, MAX_SPRITE_HEIGHT})) {
        return false;
    }
    monster->setSprite(resources.getSprite(label), true);

    // The table takes over the template only here, after the last check that can fail.
    table->set(label, monster.release());
    // The label goes in at the old count, so the labels in use stay without gaps.
    labels[static_cast<size_t>(count)] = label;
    ++count;
    log.writeLog("Loaded %s successfully", label.c_str());
    return true;
}

// Builds a new monster from the template, so damage in a fight does not wear the template down.
// The copy is handed to the world, where Battle later marks it for deletion. An unknown label, or
// a call with no table, gives null.
Monster* MonsterManager::getMonster(const std::string& label) const {
    Monster* original = table ? table->get(label) : nullptr;
    if (original == nullptr) {
        return nullptr;
    }
    auto* copy = new Monster(original->getName(), original->getHealth(), original->getAttack(),
                             original->getReward(), original->getDesc());
    copy->setColor(original->getColor());
    copy->setSprite(original->getSprite(), true);
    WorldManager::getInstance().addObject(copy);
    return copy;
}

Monster* MonsterManager::randomMonster() const {
    // With no monsters there is no valid index to draw.
    if (count == 0) {
        LogManager::getInstance().writeLog("ERROR: No monster in the catalogue to choose from");
        return nullptr;
    }
    // With the whole catalogue loaded, index 5 is "advslime".
    int index = Math::randomRange(0, count);
    const std::string& label = labels[static_cast<size_t>(index)];
    LogManager::getInstance().writeLog("0-%d, chose %d -> %s", count, index, label.c_str());
    return getMonster(label);
}

const std::string& MonsterManager::getLabel(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    if (index < 0 || index >= count) {
        return none;
    }
    return labels[static_cast<size_t>(index)];
}
