#include "engine/graphics/RowMap.h"
#include "engine/core/GameManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/objects/TextObject.h"
#include "support/TestScreen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// The rows of 0..gridRows-1 that are not listed.
std::vector<int> allBut(int gridRows, const std::vector<int>& left) {
    std::vector<int> rows;
    for (int row = 0; row < gridRows; ++row) {
        if (std::find(left.begin(), left.end(), row) == left.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(RowMap, LongestBandFoldsFirstAndEachKeepsOneBlankRowWhileThereIsRoom) {
    // Bands of 5, 2 and 1 rows in a grid of 12: rows 0, 6, 9 and 11 are drawn on.
    const RowMap map(12, {{1, 5}, {7, 8}, {10, 10}});
    EXPECT_EQ(map.getSmallestRows(), 4);
    struct Case {
        int windowRows;
        std::vector<int> left;
    };
    const Case cases[] = {
        {12, {}},
        {40, {}},
        {11, {5}},
        {8, {2, 3, 4, 5}},       // the long band down to the length of the next
        {7, {2, 3, 4, 5, 8}},    // bands of equal length: the one listed first folds first
        {6, {1, 2, 3, 4, 5, 8}}, // one blank row short: the first listed band goes whole
        {5, {1, 2, 3, 4, 5, 7, 8}},
        {4, {1, 2, 3, 4, 5, 7, 8, 10}},
        {3, {1, 2, 3, 4, 5, 7, 8, 10}}, // never fewer than the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("window of " + std::to_string(c.windowRows) + " rows");
        EXPECT_EQ(map.shownRows(c.windowRows), allBut(12, c.left));
    }
}

TEST(RowMap, BandsAreClippedToTheGridAndARowCountsOnce) {
    const RowMap map(10, {{-3, 1}, {1, 2}, {8, 20}, {5, 4}});
    // Rows 0, 1, 2, 8 and 9 may fold; the empty band 5..4 folds nothing.
    EXPECT_EQ(map.getSmallestRows(), 5);
    EXPECT_EQ(map.shownRows(5), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(RowMap(10, {}).shownRows(5), allBut(10, {}));
}

// A grid of 10 rows with text on rows 0, 4 and 9, and rows 1-3 and 5-8 foldable.
class FoldedGrid : public ::testing::Test {
protected:
    FoldedGrid() : screen(20, 10) {
        GraphicsManager::getInstance().setFoldableRows({{1, 3}, {5, 8}});
        for (const auto& [row, text] : {std::pair{0, "top"}, {4, "middle"}, {9, "bottom"}}) {
            auto* line = new TextObject();
            line->setViewString(text);
            line->setViewObjectLocation(0);
            line->setPosition(IVector(2, row));
        }
    }
    TestScreen screen;
};

TEST_F(FoldedGrid, AShorterWindowShowsEveryTextInOrderAtItsColumn) {
    screen.display().setWindowSize(20, 5);
    screen.runFrames(1);
    EXPECT_EQ(screen.text(), "  top\n\n  middle\n\n  bottom\n");
    EXPECT_EQ(GraphicsManager::getInstance().getVertical(), 10) << "the game keeps its grid";

    screen.display().setWindowSize(20, 2);
    EXPECT_FALSE(GraphicsManager::getInstance().isScreenLargeEnough());

    screen.display().setWindowSize(20, 12);
    screen.runFrames(1);
    EXPECT_EQ(screen.text(), "  top\n\n\n\n  middle\n\n\n\n\n  bottom\n");
}

TEST_F(FoldedGrid, TheSmallestWindowShowsTheDrawnRowsAloneAndOneLessHolds) {
    EXPECT_EQ(screen.display().getSmallestRows(), 3);
    const long before = GameManager::getInstance().getStepCount();
    screen.display().setWindowSize(20, 3);
    screen.runFrames(1);
    EXPECT_EQ(screen.text(), "  top\n  middle\n  bottom\n");
    screen.display().setWindowSize(20, 2);
    screen.runFrames(3);
    EXPECT_EQ(GameManager::getInstance().getStepCount(), before + 1) << "held below 3 rows";
}

} // namespace
