#pragma once

#include "engine/graphics/RowMap.h"

#include <algorithm>
#include <vector>

// The game's grid: every row and column the game draws on, named here and used where it is
// drawn. Rows are those of the 80 x 41 grid; a negative row counts from the bottom (-1 is the
// last row), as the engine's positions do.
//
// The rows of the grid that no text is ever drawn on are the foldable rows: a window of 24 to
// 40 rows shows the grid without some of them (see foldableRows()).
struct ScreenLayout {
    static constexpr int COLUMNS = 80;
    static constexpr int ROWS = 41;

    // The walk: the progress bar, and a message or question on the message line (the engine's
    // location 3) that wraps onto the row below it.
    static constexpr int PROGRESS_BAR_ROW = 0;
    // The progress bar, the status lines and the battle message start at the left edge.
    static constexpr int LEFT_COLUMN = 0;
    static constexpr int MESSAGE_ROW = 2;
    static constexpr int MESSAGE_ROWS = 2;
    // A question's two answers, counted from the question's row.
    static constexpr int ACCEPT_BELOW_QUESTION = 28;
    static constexpr int REJECT_BELOW_QUESTION = 38;
    // Where a question's answers wait while not in use, and where a prompt steps aside for its
    // battle: below the grid, so never drawn.
    static constexpr int AWAY_COLUMN = 50;
    static constexpr int AWAY_ROW = 50;

    // The party's status lines, one above the other from the bottom: the k-th (from 1) on row
    // -k * STATUS_LINE_SPACING, at the left margin. The widest is "Paladin: 100".
    static constexpr int PARTY_SIZE = 4;
    static constexpr int STATUS_LINE_SPACING = 5;
    static constexpr int STATUS_LINE_COLUMNS = 12;
    // The gold (left), the key hint and the leave question (right).
    static constexpr int BOTTOM_ROW = -1;

    // A battle: the monster's name and description centred near the top, one line each; the
    // battle's message, one line; the monsters' pictures from the middle row down, each with its
    // health a little above it.
    static constexpr int MONSTER_NAME_ROW = 5;
    static constexpr int MONSTER_DESCRIPTION_ROW = 7;
    static constexpr int BATTLE_MESSAGE_ROW = 15;
    static constexpr int MONSTER_HEALTH_ABOVE_PICTURE = 2;
    static constexpr int MONSTER_PICTURE_ROWS = 8;
    // The pictures are centred and keep a blank column between them and the status lines on
    // either side.
    static constexpr int MONSTER_PICTURE_COLUMNS = COLUMNS - 2 * (STATUS_LINE_COLUMNS + 1);

    // The middle row of a grid of `rows` rows: the top of the monsters' pictures, and the row
    // of an end screen's message.
    static constexpr int middleRow(int rows) { return rows / 2; }

    static constexpr int MONSTER_PICTURE_TOP = ROWS / 2;
    static constexpr int MONSTER_HEALTH_ROW = MONSTER_PICTURE_TOP - MONSTER_HEALTH_ABOVE_PICTURE;
    static constexpr int END_MESSAGE_ROW = ROWS / 2;

    // The k-th status line from the bottom (k from 1), counted from the top of the grid.
    static constexpr int statusRow(int k) { return ROWS - k * STATUS_LINE_SPACING; }

    // Every band of rows some screen draws on, top to bottom of the grid.
    static std::vector<engine::RowBand> drawnRows() {
        std::vector<engine::RowBand> rows = {
            {PROGRESS_BAR_ROW, PROGRESS_BAR_ROW},
            {MESSAGE_ROW, MESSAGE_ROW + MESSAGE_ROWS - 1},
            {MONSTER_NAME_ROW, MONSTER_NAME_ROW},
            {MONSTER_DESCRIPTION_ROW, MONSTER_DESCRIPTION_ROW},
            {BATTLE_MESSAGE_ROW, BATTLE_MESSAGE_ROW},
            {MONSTER_HEALTH_ROW, MONSTER_HEALTH_ROW},
            {MONSTER_PICTURE_TOP, MONSTER_PICTURE_TOP + MONSTER_PICTURE_ROWS - 1},
            {END_MESSAGE_ROW, END_MESSAGE_ROW},
            {MESSAGE_ROW + ACCEPT_BELOW_QUESTION, MESSAGE_ROW + ACCEPT_BELOW_QUESTION},
            {MESSAGE_ROW + REJECT_BELOW_QUESTION, MESSAGE_ROW + REJECT_BELOW_QUESTION},
            {ROWS + BOTTOM_ROW, ROWS + BOTTOM_ROW},
        };
        for (int k = 1; k <= PARTY_SIZE; ++k) {
            rows.push_back({statusRow(k), statusRow(k)});
        }
        return rows;
    }

    // The blank bands worth keeping longest in a short window, each named by one of its rows,
    // the most precious last: between a monster's description and the battle message, under
    // the monsters' pictures, between the status lines at the bottom, and under the progress
    // bar.
    static std::vector<int> blankRowsKeptLongest() {
        return {MONSTER_DESCRIPTION_ROW + 1, MONSTER_PICTURE_TOP + MONSTER_PICTURE_ROWS,
                statusRow(1) + 1, statusRow(2) + 1, PROGRESS_BAR_ROW + 1};
    }

    // The rows no screen draws on, in bands of adjacent rows: the other bands top to bottom,
    // then those of blankRowsKeptLongest() in its order. Among bands of equal length the one
    // listed first gives up its rows first.
    static std::vector<engine::RowBand> foldableRows() {
        std::vector<bool> drawn(ROWS, false);
        for (const engine::RowBand& band : drawnRows()) {
            for (int row = band.first; row <= band.last; ++row) {
                drawn[static_cast<size_t>(row)] = true;
            }
        }
        std::vector<engine::RowBand> blank;
        for (int row = 0; row < ROWS; ++row) {
            if (drawn[static_cast<size_t>(row)]) {
                continue;
            }
            if (!blank.empty() && blank.back().last == row - 1) {
                blank.back().last = row;
            } else {
                blank.push_back({row, row});
            }
        }
        const std::vector<int> kept = blankRowsKeptLongest();
        auto keepRank = [&kept](const engine::RowBand& band) {
            for (size_t rank = 0; rank < kept.size(); ++rank) {
                if (kept[rank] >= band.first && kept[rank] <= band.last) {
                    return static_cast<int>(rank);
                }
            }
            return -1;
        };
        std::stable_sort(blank.begin(), blank.end(),
                         [&keepRank](const engine::RowBand& a, const engine::RowBand& b) {
                             return keepRank(a) < keepRank(b);
                         });
        return blank;
    }
};

static_assert(ScreenLayout::AWAY_ROW >= ScreenLayout::ROWS);
static_assert(ScreenLayout::MONSTER_PICTURE_TOP == ScreenLayout::middleRow(ScreenLayout::ROWS));
static_assert(ScreenLayout::END_MESSAGE_ROW == ScreenLayout::middleRow(ScreenLayout::ROWS));
