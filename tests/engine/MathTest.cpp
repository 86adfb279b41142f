/*
 * Checks the integer and float draws, the clamp, and the scripts that put chosen results in place
 * of chance. Values queued through scriptRanges and scriptFloats are taken by the next draws of
 * their own kind, first in, first out; once a queue is empty, its draws are random again. The
 * queues are static state shared by the tests, so the fixture clears them before and after each
 * one.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

using engine::Math;

namespace {

class MathTest : public ::testing::Test {
protected:
    void SetUp() override { Math::clearScript(); }
    void TearDown() override { Math::clearScript(); }
};

TEST_F(MathTest, RandomRangeGivesEveryValueFromLoToHiMinusOne) {
    struct Case {
        int lo;
        int hi;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 7}, Case{-3, 2}, Case{10, 11}, Case{1, 101}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::set<int> seen;
        // The widest range here has 100 values. Drawn evenly, one of them is missed 5000 times in
        // a row with a chance of about 0.99^5000, or 1e-22, so a missing value is no bad luck.
        for (int draw = 0; draw < 5000; ++draw) {
            int value = Math::randomRange(c.lo, c.hi);
            ASSERT_GE(value, c.lo);
            ASSERT_LT(value, c.hi);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo));
    }
}

TEST_F(MathTest, RandomRangeWithHiNotAboveLoGivesLo) {
    struct Case {
        int lo;
        int hi;
    };
    // The upper end is exclusive, so 5..5 is already empty; the draw then falls back to the lower
    // end.
    for (const Case& c : {Case{5, 5}, Case{5, 2}, Case{-1, -4}, Case{0, 0}}) {
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(Math::randomRange(c.lo, c.hi), c.lo) << c.lo << ".." << c.hi;
        }
    }
}

TEST_F(MathTest, RandomFloatStaysWithinZeroAndOneAndSpreadsOverIt) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int draw = 0; draw < 10000; ++draw) {
        float value = Math::randomFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // About 100 of 10000 even draws land in each outer hundredth.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST_F(MathTest, ClampKeepsValueInsideBounds) {
    struct Case {
        int value, lo, hi, expected;
    };
    for (const Case& c : {Case{5, 0, 10, 5}, Case{-3, 0, 10, 0}, Case{11, 0, 10, 10},
                          Case{0, 0, 10, 0}, Case{10, 0, 10, 10}, Case{-7, -5, -2, -5}}) {
        EXPECT_EQ(Math::clamp(c.value, c.lo, c.hi), c.expected)
            << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST_F(MathTest, ScriptedResultsComeInOrderThenChanceResumes) {
    Math::scriptRanges({4, 0, 9});
    Math::scriptFloats({0.25f, 1.0f});
    // The count covers both queues: three ranges and two floats.
    EXPECT_EQ(Math::scriptedLeft(), 5);

    // The two queues are separate: floats do not eat scripted ranges.
    EXPECT_FLOAT_EQ(Math::randomFloat(), 0.25f);
    EXPECT_EQ(Math::randomRange(0, 10), 4);
    EXPECT_EQ(Math::randomRange(0, 10), 0);
    EXPECT_FLOAT_EQ(Math::randomFloat(), 1.0f);
    EXPECT_EQ(Math::randomRange(0, 10), 9);
    EXPECT_EQ(Math::scriptedLeft(), 0);

    // Script used up: back to chance, and a one-value range gives that value.
    EXPECT_EQ(Math::randomRange(3, 4), 3);
    // A second call adds to the queue instead of replacing it, so 6 comes before 7.
    Math::scriptRanges({6});
    Math::scriptRanges({7});
    EXPECT_EQ(Math::randomRange(0, 10), 6);
    EXPECT_EQ(Math::randomRange(0, 10), 7);
}

TEST_F(MathTest, ClearScriptDropsWhatIsLeft) {
    Math::scriptRanges({8, 8});
    Math::scriptFloats({0.5f});
    Math::clearScript();
    EXPECT_EQ(Math::scriptedLeft(), 0);
    // The range 2..3 holds only 2, so the result is certain without a script; a leftover 8 would
    // abort here.
    EXPECT_EQ(Math::randomRange(2, 3), 2);
}

// A mis-scripted test stops at the die, naming the range and the value.
TEST_F(MathTest, ScriptedValueOutsideTheRangeAborts) {
    struct Case {
        int value, lo, hi;
        const char* message;
    };
    for (const Case& c : {Case{10, 0, 10, "scripted die 10 is outside the range asked for, 0 to 9"},
                          Case{-1, 0, 10, "scripted die -1 is outside the range asked for, 0 to 9"},
                          Case{6, 5, 5, "scripted die 6 is outside the range asked for, 5 to 5"}}) {
        // The death test runs its statement in a child process, so the value queued there never
        // reaches this process's queue.
        EXPECT_DEATH(
            {
                Math::scriptRanges({c.value});
                Math::randomRange(c.lo, c.hi);
            },
            c.message);
    }
    EXPECT_DEATH(
        {
            Math::scriptFloats({1.5f});
            Math::randomFloat();
        },
        "scripted float 1.5 is outside the range asked for, 0 to 1");
}

TEST_F(MathTest, ScriptedValuesAtTheEndsOfTheRangeAreTaken) {
    Math::scriptRanges({0, 9, 5});
    EXPECT_EQ(Math::randomRange(0, 10), 0);
    EXPECT_EQ(Math::randomRange(0, 10), 9);
    // An empty range still takes a scripted value, but only its lower end.
    EXPECT_EQ(Math::randomRange(5, 5), 5);
}

} // namespace
