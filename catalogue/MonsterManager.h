#pragma once

#include "catalogue/AttackMessageLength.h"
#include "creatures/PartyManager.h"
#include "engine/containers/HashTable.h"
#include "engine/core/Manager.h"
#include "scenes/ScreenLayout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

class Monster;

// The catalogue of monster kinds, read from stat and sprite files at start-up. The templates
// never fight: every monster handed out is a fresh copy, already in the world.
class MonsterManager : public engine::Manager {
public:
    static constexpr int MAX_MONSTERS = 99;
    // The ranges a stat file's values must keep. A million is far beyond any monster of the
    // game, and small enough that no blow, no health change and no reward in play can overflow
    // an int: the largest sum the game forms is a few of these added together.
    static constexpr int MIN_HEALTH = 1;
    static constexpr int MAX_HEALTH = 1000000;
    static constexpr int MIN_ATTACK = 0;
    static constexpr int MAX_ATTACK = 1000000;
    static constexpr int MIN_REWARD = 0;
    static constexpr int MAX_REWARD = 1000000;
    // What fits its place on the screen (scenes/ScreenLayout.h). The name stands alone on its
    // row and in the battle's messages, each on one row. The longest holding it: the strongest
    // member's blow on the monster, or the monster's blow on a member who survives it (so less
    // than a member's health), with the longest member's name ("Paladin did 100 points of
    // damage to <name>"). The description is one row.
    static constexpr int MAX_NAME =
        ScreenLayout::COLUMNS -
        std::max(longestAttackMessage(longestFounderName(), strongestFounderAttack(), 0),
                 longestAttackMessage(0, largestFounderHealth() - 1, longestFounderName()));
    static constexpr int MAX_DESCRIPTION = ScreenLayout::COLUMNS;
    // A picture stands in its band, clear of the status lines.
    static constexpr int MAX_SPRITE_WIDTH = ScreenLayout::MONSTER_PICTURE_COLUMNS;
    static constexpr int MAX_SPRITE_HEIGHT = ScreenLayout::MONSTER_PICTURE_ROWS;

    static MonsterManager& getInstance();

    // Loads the eight monsters of the game; always 0.
    int startUp() override;
    // Starts the catalogue with no monster in it; loadMonster then adds them.
    void startUpEmpty();
    // Releases the catalogue, its templates and the sprites it loaded, so that a later
    // start-up loads them again. Copies still in the world share those sprites, so
    // none may be drawn after it.
    void shutDown() override;

    // Reads the stat file, loads the sprite under the label and registers the template.
    // False when the label is taken, the catalogue is full, or a file is wrong (logged); a
    // value outside its range above, a name, description or sprite larger than its limit
    // above, and a stat file whose lines do not all end alike are wrong like a malformed line.
    bool loadMonster(std::string statFile, std::string spriteFile, std::string label, int color);

    // A fresh copy of the template, in the world; null for a label not registered.
    Monster* getMonster(const std::string& label) const;
    // A fresh copy of a template chosen at random; null when the catalogue is empty.
    Monster* randomMonster() const;

    // The files of one monster kind of the game, relative to the data folder.
    struct CatalogueEntry {
        std::string statFile;
        std::string spriteFile;
        std::string label;
        int color;
    };
    // The monsters startUp loads, in its order.
    static std::vector<CatalogueEntry> getCatalogue();
    // The line of a stat file that holds its end marker, counted from 0.
    static constexpr int EOF_LINE = 5;

    int getCount() const { return count; }
    const std::string& getLabel(int index) const;

private:
    MonsterManager();
    void releaseTemplates();

    std::array<std::string, MAX_MONSTERS + 1> labels;
    int count = 0;
    std::unique_ptr<engine::HashTable<Monster>> table;
};
