#pragma once

#include "engine/graphics/RowMap.h"

#include <vector>

// The game's grid, and the rows of it that no screen of the game ever draws on.
//
// The screens use: row 0 the progress bar; 2 and 3 a message of the walk or a question (it
// wraps); 5 and 7 a monster's name and description; 15 a battle message; 18 the monster's
// health; 20 to 27 its picture; 21, 26, 31 and 36 the party's status lines; 30 and 40 the two
// answers of a question; 40 the gold and the key hint.
//
// A window with fewer rows shows the grid without some of these bands. Among bands of equal
// length the one listed first gives up its rows first, so the blank rows worth keeping longest
// come last: under the progress bar, between a monster's description and the battle message,
// and between the status lines at the bottom.
struct ScreenLayout {
    static constexpr int COLUMNS = 80;
    static constexpr int ROWS = 41;

    static std::vector<engine::RowBand> foldableRows() {
        return {{4, 4}, {6, 6}, {16, 17}, {19, 19}, {8, 14}, {28, 29}, {37, 39}, {32, 35}, {1, 1}};
    }
};
