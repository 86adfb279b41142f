#pragma once

#include "engine/containers/HashTable.h"
#include "engine/core/Manager.h"

#include <array>
#include <memory>
#include <string>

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
    // The description is one line of the battle screen, which is 80 columns wide.
    static constexpr int MAX_DESCRIPTION = 80;
    // A monster's sprite fits the screen grid (80 x 41); a larger one could not be shown
    // where the battle puts it.
    static constexpr int MAX_SPRITE_WIDTH = 80;
    static constexpr int MAX_SPRITE_HEIGHT = 41;

    static MonsterManager& getInstance();

    // Loads the eight monsters of the game; always 0.
    int startUp() override;
    // Releases the catalogue, its templates and the sprites it loaded, so that a later
    // start-up loads them again. Copies still in the world share those sprites, so
    // none may be drawn after it.
    void shutDown() override;

    // Reads the stat file, loads the sprite under the label and registers the template.
    // False when the label is taken, the catalogue is full, or a file is wrong (logged); a
    // value outside its range above is wrong like a malformed line.
    bool loadMonster(std::string statFile, std::string spriteFile, std::string label, int color);

    // A fresh copy of the template, in the world; null for a label not registered.
    Monster* getMonster(const std::string& label) const;
    // A fresh copy of a template chosen at random; null when the catalogue is empty.
    Monster* randomMonster() const;

    int getCount() const { return count; }
    const std::string& getLabel(int index) const;

private:
    MonsterManager();
    void releaseTemplates();

    std::array<std::string, MAX_MONSTERS + 1> labels;
    int count = 0;
    std::unique_ptr<engine::HashTable<Monster>> table;
};
