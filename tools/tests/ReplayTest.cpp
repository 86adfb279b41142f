/*
 * Tests the replay program from outside, as a child process judged by its exit status and its
 * output. Logs come from real runs of the simulator with a fixed seed, written into a temporary
 * folder; some are replayed as they are and others are edited first. The tests tell three statuses
 * apart: 0 for a replay that matches, 1 for one that parts from its log, and 2 for a log or option
 * that is refused.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Ran {
    int status = -1;
    std::string output; // stdout, or stderr when asked for
};

// Runs a shell command to its end and collects what it writes to the pipe. Lines longer than the
// buffer arrive in several pieces and are joined again by the appending.
Ran run(const std::string& command) {
    Ran result;
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // -1 stands for a pipe that did not open or a shell that did not exit normally. Exit statuses
    // run from 0 to 255, so no expected status can match it by chance.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Ran replay(const std::string& log, bool errors = false) {
    const std::string base =
        std::string(DUNGEON_REPLAY) + " --data " + GAME_DATA_DIR + " '" + log + "'";
    // The order of the redirections matters: `2>&1` first points stderr at the pipe, and only then
    // is stdout thrown away. The other way round both would end in /dev/null.
    return run(errors ? base + " 2>&1 >/dev/null" : base + " 2>/dev/null");
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the replay starts.
    std::ofstream(path) << text;
}

// Walks of the simulator, saved as the game saves its log.
std::vector<std::filesystem::path> savedWalks(const TempFolder& folder, int games) {
    const Ran sim =
        run(std::string(DUNGEON_SIM) + " --games " + std::to_string(games) + " --seed 40 --data " +
            GAME_DATA_DIR + " --save-replays " + folder.path.string() + " >/dev/null");
    EXPECT_EQ(sim.status, 0);
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        logs.push_back(entry.path());
    }
    // directory_iterator promises no order; sorting makes the tests go through the logs in the
    // same order on each run.
    std::sort(logs.begin(), logs.end());
    return logs;
}

// The number after the last space: "Key 32 at frame 10" gives 10. stol throws if the line does not
// end in a number.
long frameOf(const std::string& keyLine) {
    return std::stol(keyLine.substr(keyLine.rfind(' ') + 1));
}

} // namespace

TEST(DungeonReplay, ReplaysSimulatedWalksAndTellsHowTheyEnded) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 4);
    ASSERT_EQ(logs.size(), 4u);
    for (const auto& log : logs) {
        const std::string text = readFile(log);
        EXPECT_EQ(text.rfind("Random seed ", 0), 0u) << log;
        const Ran result = replay(log.string());
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("the replay matches"), std::string::npos) << result.output;
        const bool won = result.output.find("\nwon") != std::string::npos;
        const bool lost = result.output.find("\nlost") != std::string::npos;
        // Exactly one of the two must be there; the leading newline in the searches ties the word
        // to the start of a line.
        EXPECT_TRUE(won != lost) << result.output;
        EXPECT_NE(result.output.find("Paladin "), std::string::npos) << result.output;
    }
}

TEST(DungeonReplay, SavesOnlyTheWalksAskedFor) {
    TempFolder folder("dungeon-replay");
    const Ran sim = run(std::string(DUNGEON_SIM) + " --games 12 --seed 40 --data " + GAME_DATA_DIR +
                        " --save-replays " + folder.path.string() + " --only lost >/dev/null");
    ASSERT_EQ(sim.status, 0);
    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        ++saved;
        EXPECT_NE(replay(entry.path().string()).output.find("\nlost"), std::string::npos);
    }
    // Both bounds count: at least one walk must be lost and at least one of the 12 left out, or
    // the filter would not have been put to the test.
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, 12);
}

// The simulated player presses each key in the first frame that takes it, so a key moved one
// frame earlier meets a screen that is not there yet. Moving the answer whose outcome the game
// logs in the same frame must be reported there: the line the answer caused never comes.
TEST(DungeonReplay, AKeyMovedOneFrameIsReportedWhereTheGameParts) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 6);
    bool tried = false;
    for (const auto& log : logs) {
        std::vector<std::string> lines = splitLines(readFile(log));
        // The loop leaves out the first and the last line because the test below reads both
        // neighbours of a line.
        for (size_t i = 1; i + 1 < lines.size() && !tried; ++i) {
            const bool keyThenGameLine = lines[i].rfind("Key ", 0) == 0 &&
                                         lines[i + 1].rfind("Key ", 0) != 0 &&
                                         lines[i - 1].rfind("Key ", 0) == 0;
            // The moved key must stay later than the key before it. With keys at frames 10 and 12,
            // the second moves to 11; with 10 and 11 it would land on 10, so that pair is passed
            // over. The edited log is then still in order, and status 1 comes from the game's
            // behaviour and not from a refusal.
            if (!keyThenGameLine || frameOf(lines[i]) - 1 <= frameOf(lines[i - 1])) {
                continue;
            }
            const long moved = frameOf(lines[i]) - 1;
            lines[i] = lines[i].substr(0, lines[i].rfind(' ') + 1) + std::to_string(moved);
            std::string edited;
            for (const std::string& line : lines) {
                edited += line + "\n";
            }
            const auto path = folder.path / "edited.txt";
            writeFile(path, edited);
            const Ran result = replay(path.string());
            EXPECT_EQ(result.status, 1) << result.output;
            EXPECT_NE(result.output.find("(the last line that matched was at frame " +
                                         std::to_string(moved) + ")"),
                      std::string::npos)
                << result.output;
            EXPECT_NE(result.output.find("expected: " + lines[i + 1] + "\n"), std::string::npos)
                << result.output;
            tried = true;
        }
    }
    // Without this the test would pass with nothing checked if no log held a suitable key.
    EXPECT_TRUE(tried) << "no key followed by its own line in the saved walks";
}

TEST(DungeonReplay, AnUntouchedLogWithAnotherLineIsADivergence) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    std::string text = readFile(logs[0]);
    const size_t firstKey = text.find("Key ");
    // The line goes in before the first key, so the keys and their frames are unchanged and the
    // mismatch is in the game's own lines alone.
    text.insert(firstKey, "Loaded unicorn successfully\n");
    writeFile(folder.path / "edited.txt", text);
    const Ran result = replay((folder.path / "edited.txt").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("expected: Loaded unicorn successfully"), std::string::npos)
        << result.output;
}

TEST(DungeonReplay, RefusesABadLogWithOneLineAndStatusTwo) {
    TempFolder folder("dungeon-replay");
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    // A good beginning put before most of the bad lines, so that the reader gets past the seed and
    // meets the intended flaw.
    const std::string start = "Random seed 7\nLoaded imp successfully\n";
    // Each case pairs a whole log with a fragment its message must contain. 4294967296 is 2^32,
    // one more than a 32-bit unsigned seed can hold. The NUL case gives its length, 18, because a
    // string made from the bare literal would stop after "Key 3".
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not a log of this game", "hello\n", "not a log of this game"},
        {"truncated", start + "Key 32 at fra", "truncated"},
        {"key code out of range", start + "Key 5000 at frame 3\n", "out of range"},
        {"frame out of range", start + "Key 32 at frame 99999999999\n", "out of range"},
        {"frames going backwards", start + "Key 32 at frame 10\nKey 32 at frame 9\n", "backwards"},
        {"seed not a number", "Random seed tomorrow\n", "not a number"},
        {"seed too large", "Random seed 4294967296\n", "not a number"},
        {"key line edited into nonsense", start + "Key -1 at frame 3\n", "not a key line"},
        {"a line after the end", start + "Game shutting down\nKey 32 at frame 3\n",
         "after the game had ended"},
        {"a NUL byte", start + std::string("Key 3\0 at frame 3\n", 18), "NUL"},
    };
    for (const Case& bad : cases) {
        const auto path = folder.path / "bad.log";
        writeFile(path, bad.text);
        const Ran result = replay(path.string(), true);
        EXPECT_EQ(result.status, 2) << bad.what;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
            << bad.what << ": " << result.output;
        EXPECT_NE(result.output.find(bad.said), std::string::npos)
            << bad.what << ": " << result.output;
    }
    // Paths that cannot be read as a log at all: a file that does not exist, and a folder.
    for (const std::string& path :
         {std::string("/nonexistent/dungeon.log"), folder.path.string()}) {
        const Ran result = replay(path, true);
        EXPECT_EQ(result.status, 2) << path;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    // Goes through run() directly, since replay() has no place for an extra option.
    const Ran badOption = run(std::string(DUNGEON_REPLAY) + " --speed 0 x.log 2>&1 >/dev/null");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_EQ(std::count(badOption.output.begin(), badOption.output.end(), '\n'), 1);
}
