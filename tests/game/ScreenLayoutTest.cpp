// The one layout: the rows the engine's view locations give are the ones the layout names, the
// foldable rows are exactly the rows no screen draws on, and the party's texts fit the columns
// the layout keeps for them.

#include "scenes/ScreenLayout.h"
#include "creatures/PartyManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ViewLocation.h"
#include "support/TestScreen.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using engine::GraphicsManager;

TEST(ScreenLayout, ViewLocationsPutTextsOnTheNamedRows) {
    TestScreen screen(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    struct Case {
        const char* what;
        int location;
        int row;
    };
    const Case cases[] = {
        {"a message of the walk or a question", engine::ViewLocation::MESSAGE_LINE,
         ScreenLayout::MESSAGE_ROW},
        {"the gold", engine::ViewLocation::BOTTOM_LEFT, ScreenLayout::BOTTOM_ROW},
        {"the key hint and the leave question", engine::ViewLocation::BOTTOM_RIGHT,
         ScreenLayout::BOTTOM_ROW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphicsManager::anchorOf(c.location).getY(), c.row) << c.what;
    }
}

TEST(ScreenLayout, FoldableRowsAreTheRowsNoScreenDrawsOn) {
    std::set<int> drawn;
    for (const engine::RowBand& band : ScreenLayout::drawnRows()) {
        for (int row = band.first; row <= band.last; ++row) {
            drawn.insert(row);
        }
    }
    std::set<int> foldable;
    for (const engine::RowBand& band : ScreenLayout::foldableRows()) {
        for (int row = band.first; row <= band.last; ++row) {
            EXPECT_TRUE(foldable.insert(row).second) << "row " << row << " listed twice";
        }
    }
    for (int row = 0; row < ScreenLayout::ROWS; ++row) {
        EXPECT_NE(drawn.count(row), foldable.count(row)) << "row " << row;
    }
    // Each band kept longest names a blank row.
    for (int row : ScreenLayout::blankRowsKeptLongest()) {
        EXPECT_EQ(foldable.count(row), 1u) << "row " << row;
    }
}

TEST(ScreenLayout, TheStatusLinesFitTheirColumns) {
    EXPECT_EQ(FOUNDERS.size(), static_cast<size_t>(ScreenLayout::PARTY_SIZE));
    for (const Recruit& recruit : FOUNDERS) {
        // A member's health never goes above the health the member starts with.
        const std::string line = std::string(recruit.name) + ": " + std::to_string(recruit.health);
        EXPECT_LE(static_cast<int>(line.size()), ScreenLayout::STATUS_LINE_COLUMNS) << line;
    }
}
