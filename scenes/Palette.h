#pragma once

#include "engine/graphics/Color.h"

// The colour of each thing the game draws, named for what it is. (A monster's picture has its
// catalogue colour.)
struct Palette {
    static constexpr int PROGRESS_BAR = engine::Color::WHITE;
    static constexpr int STATUS_LINE = engine::Color::GREEN;
    static constexpr int GOLD = engine::Color::YELLOW;
    // A message or question of the walk.
    static constexpr int WALK_MESSAGE = engine::Color::YELLOW;
    // The question asked before leaving the game.
    static constexpr int QUESTION = engine::Color::YELLOW;
    static constexpr int KEY_HINT = engine::Color::CYAN;
    static constexpr int BATTLE_MESSAGE = engine::Color::BLUE;
    static constexpr int MONSTER_HEALTH = engine::Color::RED;
    // A monster's name and description.
    static constexpr int MONSTER_TEXT = engine::Color::WHITE;
};
