/*
 * Runs a single frame and expects exactly one present.
 */
#include "support/TestScreen.h"

#include <gtest/gtest.h>

TEST(Smoke, StartsOnMemoryDisplay) {
    TestScreen screen(80, 24);
    screen.runFrames(1);
    EXPECT_EQ(screen.display().getPresentCount(), 1);
}
