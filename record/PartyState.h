#pragma once

#include "creatures/PartyManager.h"

#include <array>

// What a state line says of the party at a moment of the game: the walk's step (0 to its
// length), the party's gold (it may go below 0) and each member's health in party order
// (FOUNDERS'), a dead member's 0 (or less) included.
struct PartyState {
    int step = 0;
    int gold = 0;
    std::array<int, FOUNDERS.size()> health{};

    bool operator==(const PartyState&) const = default;
};
