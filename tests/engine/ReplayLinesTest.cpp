// The engine's lines in a log: what it writes is what it reads back, and nothing else reads as
// a seed or a key.
#include "engine/core/ReplayLines.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ReplayLines;

TEST(ReplayLines, ReadsBackWhatItWrites) {
    EXPECT_EQ(ReplayLines::seedLine(4294967295u), "Random seed 4294967295");
    EXPECT_EQ(ReplayLines::keyLine(32, 1017), "Key 32 at frame 1017");
    unsigned seed = 0;
    long long code = 0;
    long long frame = 0;
    // The largest 32-bit unsigned value must survive the round trip, so a reader that goes through
    // a signed int would fail here.
    ASSERT_TRUE(ReplayLines::readSeed(ReplayLines::seedLine(4294967295u), seed));
    EXPECT_EQ(seed, 4294967295u);
    ASSERT_TRUE(ReplayLines::readKey(ReplayLines::keyLine(1023, 999999999), code, frame));
    EXPECT_EQ(code, 1023);
    EXPECT_EQ(frame, 999999999);
    long long frames = 0;
    // The count wanted is the 1890 right after "Frames:", not the 41 shown or the timings that
    // follow.
    ASSERT_TRUE(ReplayLines::readFrameCount(
        "Frames: 1890, 41 shown, late by median 0.50 ms, worst 2.25 ms", frames));
    EXPECT_EQ(frames, 1890);
    EXPECT_TRUE(ReplayLines::isTimingLine("First frame shown 12.3 ms after start-up"));
    // A log may end by a signal or by a normal shutdown, and both lines must count as an ending.
    EXPECT_TRUE(ReplayLines::isEndingLine(ReplayLines::signalLine(15)));
    EXPECT_TRUE(ReplayLines::isEndingLine(ReplayLines::SHUTDOWN_LINE));
}

TEST(ReplayLines, TakesNoOtherLineForASeedOrAKey) {
    // The whole line has to match, so a trailing space or a lower-case first letter is refused.
    // 4294967296 is one past the largest 32-bit seed and must be refused, not wrapped to 0.
    const char* notSeeds[] = {"Random seed ",          "Random seed -1", "Random seed 12345678901",
                              "Random seed 7 ",        "random seed 7",  "Key 32 at frame 1",
                              "Random seed 4294967296"};
    for (const char* line : notSeeds) {
        unsigned seed = 0;
        EXPECT_FALSE(ReplayLines::readSeed(line, seed)) << line;
    }
    // 123456 and 1234567890123 would both fit a long long, so the reader itself must bound the
    // code and the frame.
    const char* notKeys[] = {"Key -1 at frame 3",  "Key 32 at frame",
                             "Key 32 frame 3",     "Key 123456 at frame 3",
                             "Key 32 at frame 3 ", "Key 32 at frame x",
                             "Random seed 7",      "Key 32 at frame 1234567890123"};
    for (const char* line : notKeys) {
        long long code = 0;
        long long frame = 0;
        EXPECT_FALSE(ReplayLines::readKey(line, code, frame)) << line;
    }
}

} // namespace
