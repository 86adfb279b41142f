#include "engine/core/LogManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::LogManager;

namespace {

// Runs one test against its own log file and leaves the manager shut down.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        log().shutDown();
        fileName = "log-test-" + std::to_string(getpid()) + ".log";
        log().setLogFileName(fileName);
    }
    void TearDown() override {
        log().shutDown();
        log().setFlush(false);
        log().setKeptLogs(0);
        for (int generation = 1; generation <= LogManager::KEPT_GAMES + 1; ++generation) {
            std::remove((fileName + "." + std::to_string(generation)).c_str());
        }
        log().setLogFileName(engine::DEFAULT_LOG_FILE);
        std::remove(fileName.c_str());
    }

    static LogManager& log() { return LogManager::getInstance(); }

    std::string onDisk() const {
        std::ifstream in(fileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string fileName;
};

TEST_F(LogTest, EachLineIsOnDiskAsSoonAsItIsWritten) {
    ASSERT_EQ(log().startUp(), 0);
    log().setFlush(true);

    EXPECT_EQ(log().writeLog("Loaded %s successfully", "imp"), 24);
    EXPECT_EQ(onDisk(), "Loaded imp successfully\n");
    EXPECT_EQ(log().writeLog("%d of %d at %.1f%% %c", 3, 8, 37.5, '!'), 18);
    EXPECT_EQ(onDisk(), "Loaded imp successfully\n3 of 8 at 37.5% !\n");
    EXPECT_EQ(log().writeLog("%s", ""), 1);
    EXPECT_EQ(onDisk(), "Loaded imp successfully\n3 of 8 at 37.5% !\n\n");
}

TEST_F(LogTest, StartingAgainEmptiesTheFile) {
    ASSERT_EQ(log().startUp(), 0);
    log().setFlush(true);
    log().writeLog("old game");
    ASSERT_EQ(log().startUp(), 0);
    EXPECT_EQ(onDisk(), "");
    log().writeLog("new game");
    EXPECT_EQ(onDisk(), "new game\n");
}

TEST_F(LogTest, LogThatCannotBeOpenedIsSilent) {
    log().setLogFileName("no-such-folder/" + fileName);
    EXPECT_EQ(log().startUp(), -1);
    log().setFlush(true);
    EXPECT_EQ(log().writeLog("Loaded %s successfully", "imp"), -1);
    EXPECT_EQ(log().writeLog("again"), -1);

    // A good file name afterwards works again.
    log().setLogFileName(fileName);
    ASSERT_EQ(log().startUp(), 0);
    EXPECT_EQ(log().writeLog("back"), 5);
    EXPECT_EQ(onDisk(), "back\n");
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What stands at the log's name may be no log of the game's own: a link or a second name could
// be any file of the player's, and a pipe with nobody reading it would hold the start-up for
// ever. The game leaves each alone (neither followed, emptied nor written), says why, and plays
// on without a log.
TEST_F(LogTest, WhatIsNoLogOfItsOwnIsLeftAlone) {
    const std::string victim = fileName + ".victim";
    const struct {
        const char* what;
        std::function<int()> make;
        std::string error;
    } cases[] = {
        {"a symbolic link", [&] { return symlink(victim.c_str(), fileName.c_str()); },
         "it is a symbolic link"},
        {"a named pipe", [&] { return mkfifo(fileName.c_str(), 0600); },
         "it is not a regular file"},
        {"a folder", [&] { return mkdir(fileName.c_str(), 0700); }, std::strerror(EISDIR)},
        {"a hard link", [&] { return link(victim.c_str(), fileName.c_str()); },
         "it has another name (a hard link)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(victim) << "precious\n";
        ASSERT_EQ(c.make(), 0);
        alarm(10);
        EXPECT_EQ(log().startUp(), -1);
        alarm(0);
        EXPECT_EQ(log().getError(), c.error);
        EXPECT_EQ(log().writeLog("overwrite"), -1);
        EXPECT_EQ(contentOf(victim), "precious\n");
        std::filesystem::remove(fileName);
        std::remove(victim.c_str());
    }
}

// Another game writing the log holds its lock: this one leaves the file alone and plays
// without a log, so their lines never mix.
TEST_F(LogTest, LogHeldByAnotherGameIsLeftToIt) {
    std::ofstream(fileName) << "the other game\n";
    const int other = open(fileName.c_str(), O_WRONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(log().startUp(), -1);
    EXPECT_EQ(log().getError(), "another game is writing it");
    EXPECT_EQ(log().writeLog("mine"), -1);
    EXPECT_EQ(onDisk(), "the other game\n");

    close(other);
    ASSERT_EQ(log().startUp(), 0);
    EXPECT_EQ(log().getError(), "");
    EXPECT_EQ(onDisk(), "");
}

// Each start keeps the last game: NAME.1 the latest, up to KEPT_GAMES of them; an empty log
// (nothing played) keeps nothing.
TEST_F(LogTest, PreviousGamesAreKeptAFewGenerations) {
    log().setKeptLogs(LogManager::KEPT_GAMES);
    log().setFlush(true);
    ASSERT_EQ(log().startUp(), 0);
    ASSERT_EQ(log().startUp(), 0);
    EXPECT_EQ(contentOf(fileName + ".1"), "") << "an empty log is no game to keep";
    const int games = LogManager::KEPT_GAMES + 2;
    for (int game = 1; game <= games; ++game) {
        log().writeLog("game %d", game);
        ASSERT_EQ(log().startUp(), 0);
        EXPECT_EQ(onDisk(), "");
    }
    for (int generation = 1; generation <= LogManager::KEPT_GAMES; ++generation) {
        EXPECT_EQ(contentOf(fileName + "." + std::to_string(generation)),
                  "game " + std::to_string(games + 1 - generation) + "\n");
    }
    EXPECT_FALSE(std::ifstream(fileName + "." + std::to_string(LogManager::KEPT_GAMES + 1)));
}

// A start that finds the log held shifts nothing: the running game's log and the kept ones
// stay as they are.
TEST_F(LogTest, NothingIsShiftedWhileAnotherGameHoldsTheLog) {
    log().setKeptLogs(LogManager::KEPT_GAMES);
    std::ofstream(fileName + ".1") << "the game before\n";
    std::ofstream(fileName) << "the running game\n";
    const int other = open(fileName.c_str(), O_WRONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(log().startUp(), -1);
    close(other);
    EXPECT_EQ(onDisk(), "the running game\n");
    EXPECT_EQ(contentOf(fileName + ".1"), "the game before\n");
    EXPECT_FALSE(std::ifstream(fileName + ".2"));
}

// A file-size limit stands for any disk that takes no more: the line that passes it is cut
// there, the log is closed, and the game plays on without it, the reason kept to be said.
TEST_F(LogTest, ALineThatCannotBeWrittenClosesTheLogWhereItWasCut) {
    ASSERT_EQ(log().startUp(), 0);
    log().setFlush(true);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int first = log().writeLog("Random seed 9");
    const int second = log().writeLog("Loaded centaur successfully");
    const int third = log().writeLog("Loaded statue successfully");
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(first, 14);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(third, -1);
    EXPECT_EQ(log().getWriteError(), "File too large");
    EXPECT_EQ(onDisk(), "Random seed 9\nLo");
    EXPECT_EQ(log().writeLog("after the room came back"), -1) << "no line after a gap";
    EXPECT_EQ(onDisk(), "Random seed 9\nLo");
    ASSERT_EQ(log().startUp(), 0);
    EXPECT_EQ(log().getWriteError(), "");
}

// A folder where a kept log would go is not the game's to move or replace: the log that would
// go there is dropped as the oldest would be, the folder named, and the game keeps its log.
TEST_F(LogTest, AFolderAmongTheKeptLogsIsSkippedAndNamed) {
    struct Case {
        int folderAt;
        // What NAME.1 ... NAME.5 hold after the start ("" nothing, "/" the folder).
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {5, {"last", "game 1", "game 2", "game 3", "/"}},
        {3, {"last", "game 1", "/", "", "game 4"}},
        {1, {"/", "game 2", "game 3", "game 4", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a folder at ." + std::to_string(c.folderAt));
        log().setKeptLogs(LogManager::KEPT_GAMES);
        for (int generation = 1; generation <= 4; ++generation) {
            const std::string name = fileName + "." + std::to_string(generation);
            if (generation != c.folderAt) {
                std::ofstream(name) << "game " << generation << "\n";
            }
        }
        const std::string folder = fileName + "." + std::to_string(c.folderAt);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        std::ofstream(folder + "/f") << "the player's\n";
        std::ofstream(fileName) << "last\n";

        ASSERT_EQ(log().startUp(), 0) << log().getError();
        EXPECT_EQ(log().getKeptLogsProblem(), folder + ": it is a folder");
        log().setFlush(true);
        log().writeLog("this game");
        EXPECT_EQ(onDisk(), "this game\n");
        for (int generation = 1; generation <= 5; ++generation) {
            const std::string name = fileName + "." + std::to_string(generation);
            const std::string& expected = c.kept[static_cast<size_t>(generation - 1)];
            if (expected == "/") {
                EXPECT_EQ(contentOf(name + "/f"), "the player's\n") << name;
            } else {
                EXPECT_EQ(contentOf(name), expected.empty() ? "" : expected + "\n") << name;
                std::remove(name.c_str());
            }
        }
        std::filesystem::remove_all(folder);
    }
}

// Given its folder open, the log stays in that folder whatever is put at its path afterwards.
TEST_F(LogTest, TheLogStaysInTheFolderItWasGivenOpen) {
    const std::string checked = fileName + ".folder";
    const std::string moved = fileName + ".moved";
    ASSERT_EQ(mkdir(checked.c_str(), 0700), 0);
    std::ofstream(checked + "/" + engine::DEFAULT_LOG_FILE) << "last game\n";
    const int folder = open(checked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    log().setLogFile(folder, checked, engine::DEFAULT_LOG_FILE);
    EXPECT_EQ(log().getLogFileName(), checked + "/" + engine::DEFAULT_LOG_FILE);
    // Swapped for another folder between the check and the start.
    ASSERT_EQ(rename(checked.c_str(), moved.c_str()), 0);
    ASSERT_EQ(mkdir(checked.c_str(), 0700), 0);
    log().setKeptLogs(LogManager::KEPT_GAMES);
    ASSERT_EQ(log().startUp(), 0);
    log().setFlush(true);
    log().writeLog("this game");
    EXPECT_EQ(contentOf(moved + "/" + engine::DEFAULT_LOG_FILE), "this game\n");
    EXPECT_EQ(contentOf(moved + "/" + engine::DEFAULT_LOG_FILE + ".1"), "last game\n");
    EXPECT_TRUE(std::filesystem::is_empty(checked));
    log().shutDown();
    log().setLogFileName(fileName);
    std::filesystem::remove_all(checked);
    std::filesystem::remove_all(moved);
}

TEST_F(LogTest, WritingBeforeStartUpIsSilent) {
    EXPECT_EQ(log().writeLog("too early"), -1);
}

} // namespace
