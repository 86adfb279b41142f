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

    static MonsterManager& getInstance();
    ~MonsterManager() override;

    // Loads the eight monsters of the game; always 0.
    int startUp() override;
    // Releases the catalogue and its templates.
    void shutDown() override;

    // Reads the stat file, loads the sprite under the label and registers the template.
    // False when the label is taken, the catalogue is full, or a file is wrong (logged).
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
