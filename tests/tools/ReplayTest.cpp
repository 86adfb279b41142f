/*
 * Runs the built replay program, and the simulator where a test needs fresh games, as shell
 * commands and judges them by exit status and printed text. In the usual path the simulator, or a
 * log kept under tests/replays, supplies a valid log; a test splits it into lines, edits a few,
 * joins and writes them into a temporary folder, and replays the result. Two tests also call the
 * game's code inside the test process: one needs frame counters, the other builds game codes key
 * by key. Those two change the process's working folder, which the whole test program shares, and
 * put it back before they go on. DUNGEON_REPLAY, DUNGEON_SIM and GAME_DATA_DIR must be defined as
 * string literals by the build.
 */
#include "record/GameCode.h"
#include "record/RulesLine.h"
#include "start/MonsterDigest.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/GameFolder.h"
#include "tools/replay/HeadlessReplay.h"
#include "tools/replay/ReplayLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What a finished command leaves behind. A status of -1 stands for a command that could not be
// started or did not exit by itself, so it matches none of the statuses 0 to 3 the tests expect.
struct Ran {
    int status = -1;
    std::string output; // stdout, or stderr when asked for
};

// Runs the command through the shell with popen and reads its stdout until the end, so it returns
// after the output is closed and pclose has collected the status. Stderr is not captured unless
// the command itself redirects it.
Ran run(const std::string& command) {
    Ran result;
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // A line longer than the buffer arrives in several pieces, which are appended in order. The
    // null check comes first, so a failed popen skips the loop and leaves the output empty.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    // pclose gives a wait status, not an exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS. The -1 for a missing pipe does not count as a normal exit in WIFEXITED, so it
    // ends as -1 too.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Replays a log file, a game code or a link, since the program takes all three in the same place.
// The single quotes keep characters such as # and ? from the shell; the argument itself must hold
// no single quote.
Ran replay(const std::string& log, bool errors = false) {
    const std::string base =
        std::string(DUNGEON_REPLAY) + " --data " + GAME_DATA_DIR + " '" + log + "'";
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then stdout
    // alone is thrown away. The other way round both would go to /dev/null and the output would be
    // empty.
    return run(errors ? base + " 2>&1 >/dev/null" : base + " 2>/dev/null");
}

// Returns the whole file as it is, with \r\n line ends kept on POSIX systems. A file that cannot
// be opened gives an empty string rather than an error, so callers notice it through their later
// checks.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file if it exists. The stream is a temporary, destroyed at the end of the
// statement, so the text is flushed and the file closed before a replay process opens it.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Walks of the simulator, saved as the game saves its log.
std::vector<std::filesystem::path> savedWalks(const TempFolder& folder, int games) {
    // The fixed seed asks for the same walks on each run. The folder should be empty beforehand,
    // because everything found in it is returned as a log; tests write their edited files there
    // after this call.
    const Ran sim =
        run(std::string(DUNGEON_SIM) + " --games " + std::to_string(games) + " --seed 40 --data " +
            GAME_DATA_DIR + " --save-replays " + folder.path.string() + " >/dev/null");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. Callers therefore check the number of logs, or that they found
    // what they looked for.
    EXPECT_EQ(sim.status, 0);
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        logs.push_back(entry.path());
    }
    // A directory iterator promises no order; sorting makes logs[0] the same walk from run to run.
    std::sort(logs.begin(), logs.end());
    return logs;
}

// Reads the number after the last space: "Key 49 at frame 309" gives 309. Text without a number
// there makes std::stol throw, which fails the test.
long frameOf(const std::string& keyLine) {
    return std::stol(keyLine.substr(keyLine.rfind(' ') + 1));
}

// Searching backwards from position 0 can match at position 0 alone, so the rest of a long line is
// not searched.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The last line gets its newline too, so a joined log looks complete; a test that wants a cut last
// line has to remove that newline itself.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The index of the n-th line (from 0) that starts with `prefix`.
size_t nthLine(const std::vector<std::string>& lines, const std::string& prefix, int n) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // The count goes down on matching lines only, since && skips the right side otherwise.
        // With n = 2 the first two matches take it to 1 and 0, and the third finds 0 and returns.
        if (startsWith(lines[i], prefix) && n-- == 0) {
            return i;
        }
    }
    ADD_FAILURE() << "no line " << prefix << " number " << n;
    // The failure is already recorded; a valid index lets the caller go on without reading past
    // the end.
    return lines.size() - 1;
}

// Keeps the line at `index` as the last one, so index 0 leaves one line. The lines are taken by
// value, which lets a test cut the same whole log several times.
std::vector<std::string> cutAfter(std::vector<std::string> lines, size_t index) {
    lines.resize(index + 1);
    return lines;
}

// "State step 9 gold 40 health 1 2 3 4" -> "State end quit step 9 gold 40 health 1 2 3 4".
std::string leavingAt(const std::string& stepLine) {
    // Drops the six characters of "State " and keeps the numbers, so the line claims exactly the
    // state the game had at that step. The argument must start with "State ".
    return "State end quit " + stepLine.substr(std::string("State ").size());
}

std::string keysAtOneFrame(int count, int frame) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "Key 120 at frame " + std::to_string(frame) + "\n";
    }
    return lines;
}

} // namespace

// The basic round trip: what the simulator saves must be replayable with status 0, and the report
// must name an outcome.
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
        // The leading newline ties the word to the start of a line, so "won" inside a sentence
        // does not count. The check below wants one of the two outcomes and not both.
        const bool won = result.output.find("\nwon") != std::string::npos;
        const bool lost = result.output.find("\nlost") != std::string::npos;
        EXPECT_TRUE(won != lost) << result.output;
        EXPECT_NE(result.output.find("Paladin "), std::string::npos) << result.output;
    }
}

// Checks the filter from both sides: the saved logs must replay as lost games, and their number
// must lie strictly between 0 and 12.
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
    // With none saved the loop above would have checked nothing; with all 12 saved nothing would
    // show that the filter left a game out.
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, 12);
}

// The simulated player presses each key in the first frame that takes it, so a key moved one
// frame earlier meets a screen that is not there yet. An answer moved into the frame of the step
// that asked the question reaches the game before that step: the step's state line, which the
// log holds before the key, is where the replay parts.
TEST(DungeonReplay, AKeyMovedOneFrameIsReportedWhereTheGameParts) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 6);
    // One edited log is enough. Several walks are searched because a single one may hold no
    // fitting place; once this is set, the inner loop stops at once for the remaining walks.
    bool tried = false;
    for (const auto& log : logs) {
        std::vector<std::string> lines = splitLines(readFile(log));
        // Starts at 1 and stops before the last line, because both neighbours of line i are read.
        for (size_t i = 1; i + 1 < lines.size() && !tried; ++i) {
            // An answer right after its step, whose outcome the game logs in the same frame.
            const bool answerThenGameLine =
                startsWith(lines[i - 1], "State step ") && startsWith(lines[i], "Key ") &&
                !startsWith(lines[i + 1], "Key ") && !startsWith(lines[i + 1], "State ");
            if (!answerThenGameLine) {
                continue;
            }
            // One frame earlier is the smallest change. The line keeps its place in the log and
            // its key; only the number after the last space is rewritten.
            const long moved = frameOf(lines[i]) - 1;
            lines[i] = lines[i].substr(0, lines[i].rfind(' ') + 1) + std::to_string(moved);
            const auto path = folder.path / "edited.txt";
            writeFile(path, joinLines(lines));
            const Ran result = replay(path.string());
            EXPECT_EQ(result.status, 1) << result.output;
            // The space after the number keeps frame 17 from being found in "frame 170".
            EXPECT_NE(result.output.find("diverges at frame " + std::to_string(moved) + " "),
                      std::string::npos)
                << result.output;
            // The log has the step's state line first, while the replayed game takes the early key
            // first. So the report sets the state line as expected against the edited key line as
            // replayed.
            EXPECT_NE(result.output.find("expected: " + lines[i - 1] + "\n  replayed: " + lines[i] +
                                         "\n"),
                      std::string::npos)
                << result.output;
            tried = true;
        }
    }
    // Without this the test would pass without having replayed anything if no walk held such an
    // answer.
    EXPECT_TRUE(tried) << "no answer right after its step in the saved walks";
}

// The added line has the form of the game's own loading lines and stands before the first key, so
// the log still reads as valid. The fault is found by comparing, which gives status 1, not the 2
// of an unreadable log.
TEST(DungeonReplay, AnUntouchedLogWithAnotherLineIsADivergence) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    std::string text = readFile(logs[0]);
    const size_t firstKey = text.find("Key ");
    text.insert(firstKey, "Loaded unicorn successfully\n");
    writeFile(folder.path / "edited.txt", text);
    const Ran result = replay((folder.path / "edited.txt").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("expected: Loaded unicorn successfully"), std::string::npos)
        << result.output;
}

// Covers what is turned down before a game is judged. The contract for scripts and people alike is
// status 2 and a single line on stderr that says what is wrong.
TEST(DungeonReplay, RefusesABadLogWithOneLineAndStatusTwo) {
    TempFolder folder("dungeon-replay");
    struct Case {
        // Names the case in failure messages, as the bad text itself may be empty or hold a NUL.
        const char* what;
        std::string text;
        // A piece of the error line, long enough to show that the log was refused for this reason
        // and not for another.
        const char* said;
    };
    // A valid beginning, so that in the cases built on it the line added after it is the one to be
    // refused.
    const std::string start = "Random seed 7\nLoaded imp successfully\n";
    // Limits are tried just past the edge where the case shows one: 4294967296 is 2^32, one more
    // than 32 unsigned bits hold. The NUL case passes the length 18 because a plain literal would
    // end at the NUL, after "Key 3". The cases after an end state line show that what may still
    // follow depends on how the game ended.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not a log of this game", "hello\n", "not a log of this game"},
        {"cut inside its first line", "Random se", "truncated"},
        {"key code out of range", start + "Key 5000 at frame 3\n", "out of range"},
        {"frame out of range", start + "Key 32 at frame 99999999999\n", "out of range"},
        {"frames going backwards", start + "Key 32 at frame 10\nKey 32 at frame 9\n", "backwards"},
        {"seed not a number", "Random seed tomorrow\n", "not a number"},
        {"seed too large", "Random seed 4294967296\n", "not a number"},
        {"key line edited into nonsense", start + "Key -1 at frame 3\n", "not a key line"},
        {"a line after the process's end",
         start + "State end quit step 0 gold 0 health 1 1 1 1\nGame shutting down\nKey 32 at "
                 "frame 3\n",
         "after the game had ended"},
        {"a key after the end screen's space bar",
         start + "State end won step 60 gold 0 health 1 1 1 1\nKey 32 at frame 9\nKey 49 at "
                 "frame 9\n",
         "after the game had ended"},
        {"a line of the game after its last state line",
         start + "State end lost step 9 gold 0 health 0 0 0 0\nPushing game win\n",
         "after the game had ended"},
        {"a key after the player left",
         start + "State end quit step 0 gold 0 health 1 1 1 1\nKey 49 at frame 9\n",
         "after the game had ended"},
        {"the end of a game the player left without its state line", start + "Game shutting down\n",
         "without the game's last state line"},
        {"a NUL byte", start + std::string("Key 3\0 at frame 3\n", 18), "NUL"},
        {"more keys at one frame than the game takes", start + keysAtOneFrame(65, 40),
         "65 keys at frame 40"},
    };
    // The same file is written anew for each case, so no text of the case before remains.
    for (const Case& bad : cases) {
        const auto path = folder.path / "bad.log";
        writeFile(path, bad.text);
        const Ran result = replay(path.string(), true);
        EXPECT_EQ(result.status, 2) << bad.what;
        // Counting newlines catches both a second message and a line left without its end.
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
            << bad.what << ": " << result.output;
        EXPECT_NE(result.output.find(bad.said), std::string::npos)
            << bad.what << ": " << result.output;
    }
    // Paths that cannot be read as a log at all: one that does not exist, and one that is a
    // folder.
    for (const std::string& path :
         {std::string("/nonexistent/dungeon.log"), folder.path.string()}) {
        const Ran result = replay(path, true);
        EXPECT_EQ(result.status, 2) << path;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    // Goes through run() because replay() has no place for options. An invalid command line keeps
    // the same contract as a bad log.
    const Ran badOption = run(std::string(DUNGEON_REPLAY) + " --speed 0 x.log 2>&1 >/dev/null");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_EQ(std::count(badOption.output.begin(), badOption.output.end(), '\n'), 1);
}

// A log is checked to its very end: 0 only for a whole game replayed and matched, 3 for a log
// that stops before the game's end, 1 for a key or a line the game would not have written.
TEST(DungeonReplay, ChecksALogToItsEnd) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    const std::vector<std::string> whole = splitLines(readFile(logs[0]));
    // The edits below rely on this: the end screen's space bar is added straight after the last
    // line, which must be the game's end state.
    ASSERT_TRUE(startsWith(whole.back(), "State end ")) << whole.back();
    // Counting starts at 0, so 9 picks the tenth step, well inside the game and with a known state
    // to cut at.
    const size_t tenthStep = nthLine(whole, "State step ", 9);
    const size_t firstKey = nthLine(whole, "Key ", 0);
    const std::string firstKeyFrame = std::to_string(frameOf(whole[firstKey]));
    // Puts a line in front of the one at `at`. Like `plus`, it works on a copy, so `whole` stays
    // untouched for the next case.
    auto with = [](std::vector<std::string> lines, size_t at, const std::string& line) {
        lines.insert(lines.begin() + static_cast<long>(at), line);
        return lines;
    };
    auto plus = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // An end line that differs from the true state in the step number alone. " step 10 " is nine
    // characters long, spaces included; if the tenth step line did not say 10, replace would throw
    // instead of letting the case pass unnoticed.
    std::string otherStep = leavingAt(whole[tenthStep]);
    otherStep.replace(otherStep.find(" step 10 "), 9, " step 11 ");
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int status;
        std::string said;
        // The log's last line without its end.
        bool lastLineCut = false;
    };
    // The cases differ mostly in how the log ends. Cut after the tenth step it is unfinished,
    // status 3; with the player's leaving lines added it is whole again, status 0; with a step 11
    // the game did not have there it diverges, status 1. The key cases use the first key's own
    // frame, so the key and not the time is what the game rejects.
    const Case cases[] = {
        {"the whole game", whole, 0, "the replay matches"},
        {"left with the end screen's space bar", plus(whole, {"Key 32 at frame 99999"}), 0,
         "the replay matches"},
        {"cut at a line boundary", cutAfter(whole, tenthStep), 3, "stops before the game's end"},
        {"cut after the seed", cutAfter(whole, 0), 3, "stops before the game's end"},
        {"cut inside a line (a full disk)", plus(cutAfter(whole, tenthStep), {"Key 32 at fra"}), 3,
         "then a line cut off", true},
        {"stopped by a signal",
         plus(cutAfter(whole, tenthStep), {"Stopped by signal 15 (Terminated) \x1b]0;x\x07"}), 3,
         "unfinished: Stopped by signal 15 (Terminated) "},
        {"left by the player (q, then y)",
         plus(cutAfter(whole, tenthStep), {leavingAt(whole[tenthStep]), "Game shutting down"}), 0,
         "left the game"},
        {"left by the player, the game's own frame count logged",
         plus(cutAfter(whole, tenthStep),
              {leavingAt(whole[tenthStep]),
               "Frames: 99999, 40 shown, late by median 0.10 ms, worst 0.50 ms",
               "Game shutting down"}),
         0, "frame 99999 (as the log counts them; the replay's last line at frame "},
        {"left with numbers the game never had",
         plus(cutAfter(whole, tenthStep), {otherStep, "Game shutting down"}), 1,
         "expected: " + otherStep},
        {"q as a key line", with(whole, firstKey, "Key 113 at frame " + firstKeyFrame), 1,
         "did not take key 113"},
        {"Esc as a key line", with(whole, firstKey, "Key 27 at frame " + firstKeyFrame), 1,
         "did not take key 27"},
        {"a line the game never wrote",
         plus(cutAfter(whole, tenthStep), {"State step 11 gold 5 health 1 1 1 1"}), 1,
         "expected: State step 11 gold 5 health 1 1 1 1"},
    };
    for (const Case& edited : cases) {
        const auto path = folder.path / "edited.log";
        const std::string text = joinLines(edited.lines);
        // joinLines ends the last line as well, so taking off one character leaves "Key 32 at fra"
        // without a newline, as a write that stopped halfway would.
        writeFile(path, edited.lastLineCut ? text.substr(0, text.size() - 1) : text);
        const Ran result = replay(path.string());
        EXPECT_EQ(result.status, edited.status) << edited.what << ":\n" << result.output;
        EXPECT_NE(result.output.find(edited.said), std::string::npos) << edited.what << ":\n"
                                                                      << result.output;
        // One case carries an escape sequence in its signal line. The report quotes that line, and
        // the escape character must not reach the terminal.
        EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << edited.what;
    }
}

// While every object waits for a key, the frames up to the next recorded key are counted,
// not run: an answer given a year after its question replays at once.
TEST(HeadlessReplay, CountsTheFramesOfAWaitWithoutRunningThem) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    std::vector<std::string> lines = splitLines(readFile(logs[0]));
    const size_t firstKey = nthLine(lines, "Key ", 0);
    // Far beyond the frames a replay may run here, so a loop that ran them one by one would fail
    // the bound at the end.
    const long moved = 2000000;
    // The moved key becomes the last line. Later keys would have smaller frame numbers, and a log
    // whose frames go backwards is refused.
    lines = cutAfter(lines, firstKey);
    lines.back() = lines.back().substr(0, lines.back().rfind(' ') + 1) + std::to_string(moved);
    ReplayLog log;
    std::string error;
    ASSERT_TRUE(log.parse(joinLines(lines), error)) << error;
    // The game reads its data from the working folder. The folder is put back before the ASSERT
    // below, which returns at once on failure and would otherwise leave the later tests in the
    // wrong place.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(GAME_DATA_DIR);
    // Played in this process because the counters checked below are members of the result. The
    // variable hides the helper replay() for the rest of the test.
    const HeadlessReplay replay = HeadlessReplay::play(log);
    std::filesystem::current_path(here);
    ASSERT_TRUE(replay.started) << replay.startError;
    EXPECT_FALSE(replay.diverged) << replay.divergence.expected << " / "
                                  << replay.divergence.replayed;
    // `frames` includes the counted ones and so reaches the key's frame; `framesRun` must stay
    // below 10000, which shows that the wait was skipped.
    EXPECT_GE(replay.frames, moved);
    EXPECT_LT(replay.framesRun, 10000);
}

// A number changed, in the data or in the log, diverges at the first state line where it shows,
// and the failure names the frame, the recorded line and the replayed line.
TEST(DungeonReplay, AChangedNumberDivergesAtTheStepWhereItShows) {
    TempFolder folder("dungeon-replay");
    const std::filesystem::path recorded = std::filesystem::path(GAME_DATA_DIR) / "tests/replays";
    const std::filesystem::path data = folder.path / "data";
    std::filesystem::create_directories(data);
    // The data is copied so that the change to the imp touches nothing the other tests read.
    for (const char* part : {"monsters", "sprites"}) {
        std::filesystem::copy(std::filesystem::path(GAME_DATA_DIR) / part, data / part,
                              std::filesystem::copy_options::recursive);
    }
    std::string imp = readFile(data / "monsters/stat-imp.txt");
    // The \r\n is part of the search so that "reward 100" would not match. The nine characters of
    // "reward 10" are then replaced, and the line end stays.
    ASSERT_NE(imp.find("reward 10\r\n"), std::string::npos);
    imp.replace(imp.find("reward 10\r\n"), 9, "reward 500");
    writeFile(data / "monsters/stat-imp.txt", imp);
    std::string answered = readFile(recorded / "won-answers-1.log");
    ASSERT_NE(answered.find("Key 49 at frame 309\n"), std::string::npos);
    // Only the six characters "Key 49" change, so the key is still pressed in frame 309 and the
    // different answer alone moves the game.
    answered.replace(answered.find("Key 49 at frame 309\n"), 6, "Key 50");
    writeFile(folder.path / "answered.log", answered);
    struct Case {
        const char* what;
        std::string command;
        std::string said;
    };
    // In the first case the gold goes from 50 to 540: the difference of 490 is one reward of 500
    // in place of 10. In the second the changed answer is given at frame 309, the line at frame
    // 312 still matches, and the last health value shows the difference at frame 342.
    const Case cases[] = {
        {"the imp's reward 10 -> 500 in a copy of the data",
         std::string(DUNGEON_REPLAY) + " --data " + data.string() + " " +
             (recorded / "lost-to-party-death.log").string(),
         "diverges at frame 170 (the last line that matched was at frame 170)\n"
         "  expected: State battle Win step 4 gold 50 health 0 150 50 100\n"
         "  replayed: State battle Win step 4 gold 540 health 0 150 50 100\n"},
        {"the answer at frame 309 changed from 1 to 2 in the log",
         std::string(DUNGEON_REPLAY) + " --data " + GAME_DATA_DIR + " " +
             (folder.path / "answered.log").string(),
         "diverges at frame 342 (the last line that matched was at frame 312)\n"
         "  expected: State step 11 gold 0 health 100 0 50 100\n"
         "  replayed: State step 11 gold 0 health 100 0 50 0\n"},
    };
    for (const Case& changed : cases) {
        const Ran result = run(changed.command);
        EXPECT_EQ(result.status, 1) << changed.what << ":\n" << result.output;
        EXPECT_NE(result.output.find(changed.said), std::string::npos) << changed.what << ":\n"
                                                                       << result.output;
    }
}

// A log gives its game's code alone on a line; the code, or a link to it, plays the same game
// again to the same end; a game the player left leaves in the same state.
TEST(DungeonReplay, GivesALogsCodeThatPlaysTheSameGame) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    const std::vector<std::string> whole = splitLines(readFile(logs[0]));
    ASSERT_TRUE(startsWith(whole[1], "Rules 1 log 2 monsters ")) << whole[1];
    const size_t tenthStep = nthLine(whole, "State step ", 9);
    // A second kind of log, cut at the tenth step and ended as if the player had left there, so
    // that a code is also tested for a game without a win or a loss.
    std::vector<std::string> left = cutAfter(whole, tenthStep);
    left.insert(left.end(), {leavingAt(whole[tenthStep]), "Game shutting down"});
    writeFile(folder.path / "left.log", joinLines(left));
    const std::string recorded = std::string(GAME_DATA_DIR) + "/tests/replays/won-answers-1.log";
    for (const std::string& log : {recorded, (folder.path / "left.log").string()}) {
        const Ran made =
            run(std::string(DUNGEON_REPLAY) + " --code --data " + GAME_DATA_DIR + " '" + log + "'");
        ASSERT_EQ(made.status, 0) << made.output;
        // The code must stand alone on its line; the next statement relies on it, taking off the
        // final newline and using the rest as the code.
        ASSERT_EQ(std::count(made.output.begin(), made.output.end(), '\n'), 1) << made.output;
        const std::string code = made.output.substr(0, made.output.size() - 1);
        // Leaves out the first line of the report and keeps the rest, which tells how the game
        // ended. The replay of the code must contain the same text.
        const std::string ending = replay(log).output.substr(replay(log).output.find('\n') + 1);
        // The link also carries a seed of 3 in its query. The ending must still be that of the
        // log, so the part after #game= decides.
        for (const std::string& asked :
             {code, "https://example.org/dungeon.html?seed=3#game=" + code}) {
            const Ran played = replay(asked);
            EXPECT_EQ(played.status, 0) << played.output;
            // The report quotes the first 24 characters of a code, followed by dots.
            EXPECT_NE(
                played.output.find("the code '" + code.substr(0, 24) + "...': the replay matches"),
                std::string::npos)
                << played.output;
            EXPECT_NE(played.output.find(ending), std::string::npos) << played.output << ending;
        }
    }
}

// A log or code the game cannot play as it was played is refused by name, status 2, one line.
TEST(DungeonReplay, RefusesOtherRulesOtherMonstersAndBadCodes) {
    TempFolder folder("dungeon-replay");
    const auto logs = savedWalks(folder, 1);
    ASSERT_EQ(logs.size(), 1u);
    std::vector<std::string> lines = splitLines(readFile(logs[0]));
    // Kept apart because lines[1] is overwritten three times; each variant is built from the
    // unchanged line and so differs from it in one respect.
    const std::string rules = lines[1];
    lines[1] = "Rules 2 log 2" + rules.substr(std::string("Rules 1 log 2").size());
    writeFile(folder.path / "rules.log", joinLines(lines));
    // Replaces the last eight characters and keeps the length, so the line still has its form and
    // the refusal is about the monster data.
    lines[1] = rules.substr(0, rules.size() - 8) + "00000000";
    writeFile(folder.path / "monsters.log", joinLines(lines));
    lines[1] = "Rules 1 log 1" + rules.substr(std::string("Rules 1 log 2").size());
    writeFile(folder.path / "format.log", joinLines(lines));
    const Ran made = run(std::string(DUNGEON_REPLAY) + " --code --data " + GAME_DATA_DIR + " " +
                         logs[0].string());
    ASSERT_EQ(made.status, 0);
    const std::string code = made.output.substr(0, made.output.size() - 1);
    struct Case {
        std::string asked;
        std::string said;
    };
    // The last cases spoil a valid code: five characters missing at its end, or the one at index
    // 30 replaced. That one becomes x, or y if it was x already, so the code is sure to change.
    const Case cases[] = {
        {(folder.path / "rules.log").string(),
         "rules.log: recorded by rules 2; this game plays rules 1"},
        {(folder.path / "monsters.log").string(), "monsters.log: played with other monster data"},
        {(folder.path / "format.log").string(),
         "format.log: written in log format 1; this game reads log format 2"},
        // Not a file, and nothing a code is made of: a name mistyped.
        {"missingfile", "dungeon-replay: missingfile: no such file"},
        {"dungeon.lgo", "dungeon-replay: dungeon.lgo: no such file"},
        {code.substr(0, code.size() - 5), "the code '" + code.substr(0, 24) + "...' is cut short"},
        {code.substr(0, 30) + (code[30] == 'x' ? 'y' : 'x') + code.substr(31), "changed character"},
        {"x#game=", "the code '' is empty"},
    };
    for (const Case& bad : cases) {
        const Ran result = replay(bad.asked, true);
        EXPECT_EQ(result.status, 2) << bad.asked;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
        EXPECT_NE(result.output.find(bad.said), std::string::npos) << result.output;
    }
}

// The monster data a game was played with, sprites and all, is the data it is replayed with, or
// the replay names what is wrong with the data instead of playing another game.
TEST(DungeonReplay, NamesMonsterDataThatIsMissingOrOther) {
    TempFolder folder("dungeon-replay");
    const std::string recorded = std::string(GAME_DATA_DIR) + "/tests/replays/won-answers-1.log";
    // The code is made once from the project's own data and stays the same below, while the data
    // folder it is replayed with loses more and more.
    const Ran made =
        run(std::string(DUNGEON_REPLAY) + " --code --data " + GAME_DATA_DIR + " " + recorded);
    ASSERT_EQ(made.status, 0);
    const std::string code = made.output.substr(0, made.output.size() - 1);
    const std::filesystem::path data = folder.path / "data";
    std::filesystem::create_directory(data);
    for (const char* part : {"monsters", "sprites"}) {
        std::filesystem::copy(std::filesystem::path(GAME_DATA_DIR) / part, data / part,
                              std::filesystem::copy_options::recursive);
    }
    // Starts the program in the temporary folder, which has no monsters/ or sprites/ directly in
    // it, so the working folder cannot supply the data in place of --data. Both output streams are
    // kept, as the runs that fail report on stderr.
    const auto replayWith = [&](const std::filesystem::path& dataFolder) {
        return run("cd '" + folder.path.string() + "' && " + DUNGEON_REPLAY + " --data '" +
                   dataFolder.string() + "' " + code + " 2>&1");
    };
    // The untouched copy has to play first; otherwise the failures below could come from the
    // copying and not from the removed files.
    const Ran same = replayWith(data);
    EXPECT_EQ(same.status, 0) << same.output;
    // A single sprite file is enough to make it other data, even though both folders are still
    // there.
    std::filesystem::remove(data / "sprites" / "mon-dragon-spr.txt");
    const Ran noDragon = replayWith(data);
    EXPECT_EQ(noDragon.status, 2) << noDragon.output;
    EXPECT_NE(noDragon.output.find("...': played with other monster data"), std::string::npos)
        << noDragon.output;
    // With a whole folder gone the message changes: the folder is named as holding no monster
    // data, and no comparison is reported.
    std::filesystem::remove_all(data / "sprites");
    const Ran noSprites = replayWith(data);
    EXPECT_EQ(noSprites.status, 2) << noSprites.output;
    EXPECT_NE(noSprites.output.find("no monster data in '" + data.string() +
                                    "': it does not hold both monsters/ and sprites/"),
              std::string::npos)
        << noSprites.output;
}

// A code is played to its end as its keys say, or the replay says where its keys part from the
// game: a key the game did not take, keys that stop at a question.
TEST(DungeonReplay, ACodesKeysThatTheGameDoesNotTakeEndTheReplayThere) {
    const std::string recorded = std::string(GAME_DATA_DIR) + "/tests/replays/won-answers-1.log";
    ReplayLog log;
    std::string error;
    ASSERT_TRUE(log.read(recorded, error)) << error;
    // Built by hand from a recorded log, so that single keys can be left out or swapped and the
    // code encoded again. Editing the text of a code would make it invalid instead.
    GameCode code;
    code.seed = log.getSeed();
    code.rules = RulesLine::RULES;
    {
        // The digest is taken from the working folder, so the project's folder is entered for this
        // block alone and left at its closing brace.
        GameFolder here;
        code.monsters = MonsterDigest::ofWorkingDirectory();
    }
    for (const ReplayLog::Key& key : log.getKeys()) {
        code.keys.push_back({key.frame, key.code});
    }
    // Takes the keys in place of the recorded ones and keeps seed, rules and monsters. An empty
    // result is treated as a failed encoding, which the loop below checks before it replays.
    const auto codeWith = [&](const std::vector<GameCode::Key>& keys) {
        GameCode changed = code;
        changed.keys = keys;
        return changed.encode(error);
    };
    const std::vector<GameCode::Key> all = code.keys;
    const GameCode::Key first = all.front();
    struct Case {
        const char* what;
        std::string code;
        int status;
        std::string said;
    };
    // The first key alone leaves the game at its next question, so the replay ends with status 1.
    // Without the last key, the end screen's space bar, the game has already been won, and status
    // 0 stands.
    const Case cases[] = {
        {"q without its y", codeWith({{first.frame, 'q'}}), 1,
         "(nothing: the game did not take key 113, the code's key 1, in frame "},
        {"keys that stop at a question", codeWith({first}), 1,
         "(nothing: the game waits for a key and the code holds no more)"},
        {"the end screen's space bar never pressed",
         codeWith(std::vector<GameCode::Key>(all.begin(), all.end() - 1)), 0,
         "won (the end screen still up), step 60 of 60"},
    };
    for (const Case& watched : cases) {
        ASSERT_FALSE(watched.code.empty()) << watched.what << ": " << error;
        const Ran result = replay(watched.code);
        EXPECT_EQ(result.status, watched.status) << watched.what << ": " << result.output;
        EXPECT_NE(result.output.find(watched.said), std::string::npos)
            << watched.what << ": " << result.output;
    }
}

// --list reads the games of a folder's kept logs: the best first, then the others newest
// first; a log cut short is a game without an end, a log of something else is named and left
// out, a generation not kept yet is simply not there.
TEST(DungeonReplay, ListsTheKeptLogsGamesTheBestFirst) {
    TempFolder folder("dungeon-list");
    const std::string recorded = std::string(GAME_DATA_DIR) + "/tests/replays/";
    // Five of the names are filled and dungeon.log.4 is left out, so the listing has to go on past
    // a gap to find dungeon.log.5.
    writeFile(folder.path / "dungeon.log", readFile(recorded + "lost-in-battle-answers-2.log"));
    writeFile(folder.path / "dungeon.log.1", readFile(recorded + "won-answers-1.log"));
    const std::string death = readFile(recorded + "lost-to-party-death.log");
    // Cut inside the line after the eleventh step's.
    const std::vector<std::string> lines = splitLines(death);
    const size_t eleventh = nthLine(lines, "State step ", 10);
    // Four characters of the next line and no newline: the file ends in the middle of a line, and
    // the game must still be listed with the state of its eleventh step.
    writeFile(folder.path / "dungeon.log.2",
              joinLines(cutAfter(lines, eleventh)) + lines[eleventh + 1].substr(0, 4));
    writeFile(folder.path / "dungeon.log.3", "Some other program's log\n");
    writeFile(folder.path / "dungeon.log.5", readFile(recorded + "resize-in-battle.log"));

    const Ran listed = run(std::string(DUNGEON_REPLAY) + " --list " + folder.path.string());
    ASSERT_EQ(listed.status, 0) << listed.output;
    std::vector<std::string> rows;
    for (const std::string& line : splitLines(listed.output)) {
        std::istringstream words(line);
        std::string name, date, time, seed, end, step, gold;
        // The sentence about dungeon.log.3 also starts with a log's name and has enough words to
        // be read here. Its second word is "is", not a date, so the digit check keeps it out of
        // the rows.
        if (words >> name >> date >> time >> seed >> end >> step >> gold &&
            name.rfind("dungeon.log", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(date[0]))) {
            rows.push_back(name + " " + end + " " + step + " " + gold);
        }
    }
    // The won game leads although its 108 gold is less than the 208 of dungeon.log. The others
    // follow by age and not by gold: the cut game with 77 stands before the lost one with 119.
    EXPECT_EQ(rows,
              (std::vector<std::string>{"dungeon.log.1 won 60 108", "dungeon.log lost 25 208",
                                        "dungeon.log.2 cut 11 77", "dungeon.log.5 lost 11 119"}))
        << listed.output;
    EXPECT_NE(listed.output.find("Your games in " + folder.path.string() + ", the best first"),
              std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("dungeon.log.3 is not a log of this game: left out."),
              std::string::npos)
        << listed.output;
    // A missing generation is passed over without a word, unlike the foreign log, which is named.
    EXPECT_EQ(listed.output.find("dungeon.log.4"), std::string::npos) << listed.output;

    // An empty folder is a valid answer and not an error, so the status is 0 with a note. Asking
    // for --list and --watch together is refused with 2, like other bad command lines.
    const TempFolder empty("dungeon-list");
    const Ran none = run(std::string(DUNGEON_REPLAY) + " --list " + empty.path.string());
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.output.find("(no game kept here yet)"), std::string::npos) << none.output;
    EXPECT_EQ(run(std::string(DUNGEON_REPLAY) + " --list --watch 2>/dev/null").status, 2);
}
