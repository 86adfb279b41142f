// Whole walks drawn on the memory display: the rows the game declares foldable stay blank on
// every screen, and a shorter window shows each screen whole with only those rows left out.
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "scenes/ScreenLayout.h"
#include "tests/tools/GameFolder.h"
#include "tests/tools/SanitizedShare.h"
#include "tools/simulator/Simulator.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::string screenText(const Canvas& canvas) {
    std::string text;
    for (int y = 0; y < canvas.getHeight(); ++y) {
        text += std::to_string(y) + "|" + canvas.rowText(y) + "\n";
    }
    return text;
}

std::set<int> declaredFoldable() {
    std::set<int> rows;
    for (const RowBand& band : ScreenLayout::foldableRows()) {
        for (int row = band.first; row <= band.last; ++row) {
            rows.insert(row);
        }
    }
    return rows;
}

// Plays the walks of `options` drawn, in a window of options.windowRows rows, and checks each
// frame as it is shown. Stops at the first frame that fails, naming it.
class FoldCheck {
public:
    explicit FoldCheck(const SimOptions& options)
        : options(options), foldable(declaredFoldable()) {}

    Summary run() {
        Simulator simulator(options);
        simulator.setFrameListener([this](long walk, long frame) { check(walk, frame); });
        return simulator.run();
    }

    bool failed() const { return !failure.empty(); }
    const std::string& getFailure() const { return failure; }
    const std::set<int>& getUsedRows() const { return used; }

private:
    void check(long walk, long frame) {
        if (failed()) {
            return;
        }
        const GraphicsManager& graphics = GraphicsManager::getInstance();
        const Canvas& grid = graphics.getShownFrame();
        // Most frames show the screen of the frame before, which was checked already; the
        // window's height stays the same for the whole run.
        if (grid == lastChecked) {
            return;
        }
        lastChecked = grid;
        const auto* memory = dynamic_cast<const MemoryDisplay*>(graphics.getDisplay());
        const std::string where = "walk " + std::to_string(walk) + " (seed " +
                                  std::to_string(options.seed + static_cast<unsigned>(walk)) +
                                  "), frame " + std::to_string(frame);
        for (int y = 0; y < grid.getHeight(); ++y) {
            for (int x = 0; x < grid.getWidth(); ++x) {
                if (grid.at(x, y) == Cell{}) {
                    continue;
                }
                used.insert(y);
                if (foldable.count(y) != 0) {
                    failure = where + ": row " + std::to_string(y) +
                              " is declared foldable but holds \"" + grid.rowText(y) + "\"\n" +
                              screenText(grid);
                    return;
                }
                break;
            }
        }
        if (options.windowRows >= grid.getHeight()) {
            return;
        }
        // The grid with the rows the map leaves out removed, mechanically.
        const std::vector<int> rows = graphics.getRowMap().shownRows(options.windowRows);
        Canvas expected(grid.getWidth(), static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            expected.copyRow(grid, rows[i], static_cast<int>(i));
        }
        if (!(memory->getFrame() == expected)) {
            failure = where + ": the folded screen\n" + screenText(memory->getFrame()) +
                      "is not the grid without its folded rows\n" + screenText(expected);
        }
    }

    SimOptions options;
    std::set<int> foldable;
    std::set<int> used;
    std::string failure;
    Canvas lastChecked{0, 0};
};

class FoldedWalks : public ::testing::Test {
protected:
    FoldedWalks() { EXPECT_TRUE(folder.wasEntered()); }

private:
    GameFolder folder;
};

} // namespace

TEST_F(FoldedWalks, FoldableRowsStayBlankAndFoldedScreensLoseOnlyThem) {
    struct Run {
        AttackerChoice attacker;
        long walks;
        int windowRows;
    };
    const int smallest = ScreenLayout::ROWS - static_cast<int>(declaredFoldable().size());
    ASSERT_LE(smallest, 24) << "the game must fit a window of 80 x 24";
    const Run runs[] = {
        {AttackerChoice::Random, 1500, 24},
        {AttackerChoice::Strongest, 1000, 24},
        {AttackerChoice::FirstAlive, 300, smallest},
        {AttackerChoice::Strongest, 300, 33},
    };
    std::set<std::string> monsters;
    std::set<std::pair<int, int>> prompts;
    long won = 0;
    long lost = 0;
    std::set<int> used;
    unsigned seed = 100;
    for (const Run& run : runs) {
        SimOptions options;
        options.games = run.walks / SANITIZED_SHARE;
        options.seed = seed;
        options.attacker = run.attacker;
        options.answers = AnswerChoice::Random;
        options.draw = true;
        options.windowRows = run.windowRows;
        seed += 10000;
        SCOPED_TRACE("window of " + std::to_string(run.windowRows) + " rows, attacker " +
                     SimOptions::nameOf(run.attacker));
        FoldCheck check(options);
        const Summary summary = check.run();
        ASSERT_FALSE(check.failed()) << check.getFailure();
        EXPECT_EQ(summary.unfinished, 0);
        for (const auto& [name, tally] : summary.battles) {
            monsters.insert(name);
        }
        for (const auto& [kindAndAnswer, tally] : summary.prompts) {
            prompts.insert(kindAndAnswer);
        }
        won += summary.won;
        lost += summary.lost;
        used.insert(check.getUsedRows().begin(), check.getUsedRows().end());
    }
    std::string usedRows;
    for (int row : used) {
        usedRows += std::to_string(row) + " ";
    }
    std::printf("rows drawn on: %s\n", usedRows.c_str());
    // Every kind of screen was seen: each monster, each question with both answers, both ends.
    EXPECT_EQ(monsters.size(), 9u);
    EXPECT_EQ(prompts.size(), 10u);
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}
