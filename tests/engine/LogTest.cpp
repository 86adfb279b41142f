#include "engine/core/LogManager.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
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

TEST_F(LogTest, WritingBeforeStartUpIsSilent) {
    EXPECT_EQ(log().writeLog("too early"), -1);
}

} // namespace
