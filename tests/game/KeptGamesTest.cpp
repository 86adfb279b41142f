// The games of the logs the game keeps, read from those logs alone: what each log says of its
// game, the best of them, and the sentence after a game that says where it stands.
#include "record/KeptGames.h"
#include "start/StandingLine.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Kind = KeptGame::Kind;
using How = std::optional<GameEnd::How>;
constexpr How WON = GameEnd::How::Won;
constexpr How QUIT = GameEnd::How::Quit;

// A log of a whole game of `seed` that ended `how` at `step` with `gold`.
std::string endedLog(unsigned seed, const std::string& how, int step, int gold) {
    return "Random seed " + std::to_string(seed) +
           "\nRules 1 log 1 monsters a1e6b3b7\nState step 1 gold 0 health 100 150 50 100\n"
           "Key 49 at frame 30\nState end " +
           how + " step " + std::to_string(step) + " gold " + std::to_string(gold) +
           " health 100 95 0 80\nKey 32 at frame 1890\n";
}

class KeptGamesTest : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder.path / name, std::ios::binary) << text;
    }
    KeptGame read(const std::string& name) { return KeptGame::read(folder.path.string(), name); }
    KeptGames kept() { return KeptGames::inFolder(folder.path.string()); }

    TempFolder folder{"kept-games"};
};

TEST_F(KeptGamesTest, EachLogSaysWhatBecameOfItsGame) {
    const struct {
        std::string text;
        Kind kind;
        unsigned seed;
        How how;
        int step;
        int gold;
    } cases[] = {
        {endedLog(5, "won", 60, 463), Kind::Ended, 5, WON, 60, 463},
        {endedLog(6, "quit", 7, 12) + "Game shutting down\n", Kind::Ended, 6, QUIT, 7, 12},
        // A battle's state line after the end's is no end (a log edited or of another game).
        {endedLog(7, "lost", 20, 3) + "State battle Win step 21 gold 9 health 1 1 1 1\n",
         Kind::Unfinished,
         7,
         {},
         21,
         9},
        // Killed mid-game: the last whole state line counts, a line cut off by a full disk
        // not, nor one that is no state line of the game's.
        {"Random seed 8\nState step 12 gold 433 health 100 95 0 80\nState end won step 60 gold "
         "1 health 1 1 1\nState end lost step 1",
         Kind::Unfinished,
         8,
         {},
         12,
         433},
        {"Random seed 9\n", Kind::Unfinished, 9, {}, 0, 0},
        {"hello\nState end won step 60 gold 1 health 1 1 1 1\n", Kind::Foreign, 0, {}, 0, 0},
        {"", Kind::Foreign, 0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        write("dungeon.log", c.text);
        const KeptGame game = read("dungeon.log");
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game.kind, c.kind);
        EXPECT_EQ(game.seed, c.seed);
        EXPECT_EQ(game.how, c.how);
        EXPECT_EQ(game.party.step, c.step);
        EXPECT_EQ(game.party.gold, c.gold);
    }
    EXPECT_EQ(read("dungeon.log.4").kind, Kind::Missing);
    std::filesystem::create_directory(folder.path / "dungeon.log.3");
    EXPECT_EQ(read("dungeon.log.3").kind, Kind::Foreign);
    // A pipe is never opened: opened, it would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((folder.path / "dungeon.log.2").c_str(), 0600), 0);
    EXPECT_EQ(read("dungeon.log.2").kind, Kind::Foreign);
}

// Newest first, the missing generations left out; the best is the most steps, then the most
// gold, the newest of equals; equals share a place.
TEST_F(KeptGamesTest, TheBestIsTheMostStepsThenTheMostGold) {
    write("dungeon.log", endedLog(1, "lost", 30, 10));
    write("dungeon.log.1", endedLog(2, "won", 60, 5));
    write("dungeon.log.2", "Random seed 3\n");
    write("dungeon.log.4", endedLog(4, "won", 60, 80));
    write("dungeon.log.5", endedLog(5, "quit", 30, 10));
    const KeptGames games = kept();
    std::vector<std::string> names;
    for (const KeptGame& game : games.getGames()) {
        names.push_back(game.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"dungeon.log", "dungeon.log.1", "dungeon.log.2",
                                               "dungeon.log.4", "dungeon.log.5"}));
    ASSERT_NE(games.best(), nullptr);
    EXPECT_EQ(games.best()->name, "dungeon.log.4");
    EXPECT_EQ(games.placeOf(games.getGames()[1]), 2);
    EXPECT_EQ(games.placeOf(games.getGames()[0]), 3);
    EXPECT_EQ(games.placeOf(games.getGames()[4]), 3);
    EXPECT_EQ(games.placeOf(games.getGames()[2]), 0);

    write("dungeon.log", endedLog(1, "lost", 60, 80));
    EXPECT_EQ(kept().best()->name, "dungeon.log");
}

TEST_F(KeptGamesTest, TheLineAfterAGameSaysWhereItStands) {
    write("dungeon.log", endedLog(1, "lost", 30, 10));
    EXPECT_EQ(StandingLine::of(kept()), "") << "nothing to compare with";

    write("dungeon.log.1", endedLog(2, "won", 60, 5));
    write("dungeon.log.2", "Random seed 3\n");
    write("dungeon.log.3", endedLog(4, "lost", 12, 900));
    EXPECT_EQ(StandingLine::of(kept()),
              "Your best of the last 3: won at step 60 with 5 gold, seed 2 (dungeon.log.1); this "
              "game is your 2nd.");

    write("dungeon.log", endedLog(1, "quit", 60, 6));
    EXPECT_EQ(StandingLine::of(kept()), "Your best of the last 3: this game.");
    EXPECT_EQ(StandingLine::ofLogsBeside((folder.path / "dungeon.log").string()),
              "Your best of the last 3: this game.");

    write("dungeon.log", "Random seed 1\nState step 3 gold 0 health 100 150 50 100\n");
    EXPECT_EQ(StandingLine::of(kept()), "") << "this game's log is not whole";
}

} // namespace
