/*
 * Loads sprite files through ResourceManager and checks the sprites that come out, the files and
 * labels that are refused, and the error line a refusal logs. Fixtures come from TEST_DATA_DIR,
 * the game's own sprites from GAME_DATA_DIR. The manager is a single shared instance, so each test
 * or case first builds its own TestScreen and counts on starting with no sprites and an empty log.
 */
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "support/TestScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The closing slash lets a bare file name be appended; an empty name then gives the folder itself.
const std::string FIXTURES = std::string(TEST_DATA_DIR) + "/sprites/";

bool startsWith(const std::string& text, const std::string& start) {
    // The compare takes at most as many characters as the text has, so a text shorter than the
    // start is simply unequal.
    return text.compare(0, start.size(), start) == 0;
}

TEST(SpriteLoading, GoodFileGivesItsSizeAndRows) {
    struct Case {
        const char* file;
        int width;
        int height;
        std::vector<std::string> rows;
    };
    // The doubled backslashes are single characters in the sprite, so the first file's second row
    // is 5 wide. In the second file the carriage return must not count as a column: its rows stay
    // 3 wide.
    const Case cases[] = {
        {"good.txt", 5, 3, {"  o  ", "-/|\\-", " / \\ "}},
        {"good-crlf.txt", 3, 2, {"abc", " b "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Built anew for each case because both load under the label hero, and a label in use is
        // refused.
        TestScreen screen;
        ResourceManager& resources = ResourceManager::getInstance();
        ASSERT_TRUE(resources.loadSprite(FIXTURES + c.file, "hero"));
        const Sprite* sprite = resources.getSprite("hero");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getLabel(), "hero");
        EXPECT_EQ(sprite->getWidth(), c.width);
        EXPECT_EQ(sprite->getHeight(), c.height);
        for (int y = 0; y < c.height; ++y) {
            EXPECT_EQ(sprite->getRow(y), c.rows[static_cast<size_t>(y)]) << "row " << y;
        }
        // A good load logs nothing, not even a warning.
        EXPECT_EQ(screen.logText(), "");
    }
}

TEST(SpriteLoading, LargestSpriteLoads) {
    TestScreen screen;
    ResourceManager& resources = ResourceManager::getInstance();
    // An assertion rather than an expectation, since the sprite pointer is used below without a
    // null check.
    ASSERT_TRUE(resources.loadSprite(FIXTURES + "good-largest.txt", "wall")) << screen.logText();
    const Sprite* sprite = resources.getSprite("wall");
    EXPECT_EQ(sprite->getWidth(), 200);
    EXPECT_EQ(sprite->getHeight(), 100);
    EXPECT_EQ(sprite->getRow(0), std::string(200, '#'));
    // Trailing blanks belong to the row: the last of the 100 rows is all spaces and still comes
    // back 200 wide.
    EXPECT_EQ(sprite->getRow(99), std::string(200, ' '));
}

// A game passes the size of the place its sprites stand in: a sprite of that size loads, one
// column or one row more is refused at the header, naming the limit.
TEST(SpriteLoading, LimitsGivenByTheGameAreKept) {
    struct Case {
        SpriteLimits limits;
        const char* error; // empty: loads
    };
    // good.txt is 5 x 3.
    const Case cases[] = {
        {{5, 3}, ""},
        {{4, 3}, ":1: width 5 is more than the 4 columns a sprite may have here"},
        {{5, 2}, ":1: height 3 is more than the 2 rows a sprite may have here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limits.maxWidth) + " x " +
                     std::to_string(c.limits.maxHeight));
        TestScreen screen;
        ResourceManager& resources = ResourceManager::getInstance();
        const bool loaded = resources.loadSprite(FIXTURES + "good.txt", "hero", c.limits);
        // An empty error text means the load should succeed, so the result must equal the test for
        // a terminator at its first character.
        EXPECT_EQ(loaded, *c.error == '\0');
        EXPECT_EQ(resources.getSprite("hero") != nullptr, loaded);
        EXPECT_EQ(screen.logText(), loaded ? ""
                                           : "ERROR: Cannot load sprite 'hero': " + FIXTURES +
                                                 "good.txt" + c.error + "\n");
    }
}

TEST(SpriteLoading, OneFileUnderTwoLabelsGivesTwoSprites) {
    TestScreen screen;
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_TRUE(resources.loadSprite(FIXTURES + "good.txt", "imp"));
    ASSERT_TRUE(resources.loadSprite(FIXTURES + "good.txt", "imp-boss"));
    Sprite* first = resources.getSprite("imp");
    Sprite* second = resources.getSprite("imp-boss");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two separate sprites, not one shared under two names: each carries its own label and can be
    // unloaded alone.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getLabel(), "imp-boss");
    EXPECT_EQ(second->getRow(1), first->getRow(1));
    EXPECT_EQ(resources.getSpriteCount(), 2);

    // Unloading one leaves the other.
    EXPECT_TRUE(resources.unloadSprite("imp"));
    EXPECT_FALSE(resources.unloadSprite("imp"));
    EXPECT_EQ(resources.getSprite("imp"), nullptr);
    // The same pointer as before, so unloading one sprite must not move another in memory.
    EXPECT_EQ(resources.getSprite("imp-boss"), second);
}

TEST(SpriteLoading, TakenLabelIsRefused) {
    TestScreen screen;
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_TRUE(resources.loadSprite(FIXTURES + "good.txt", "imp"));
    Sprite* kept = resources.getSprite("imp");

    EXPECT_FALSE(resources.loadSprite(FIXTURES + "good-crlf.txt", "imp"));
    EXPECT_TRUE(startsWith(screen.lastLogLine(), "ERROR: ")) << screen.lastLogLine();
    EXPECT_NE(screen.lastLogLine().find("imp"), std::string::npos) << screen.lastLogLine();
    // The first sprite must survive untouched: same pointer, and still 5 wide where the refused
    // file is 3 wide.
    EXPECT_EQ(resources.getSprite("imp"), kept);
    EXPECT_EQ(kept->getWidth(), 5);
    EXPECT_EQ(resources.getSpriteCount(), 1);
}

TEST(SpriteLoading, MalformedFileIsRefusedNamingFileAndLine) {
    struct Case {
        const char* file;
        int line; // 0: there is no line to name
    };
    const Case cases[] = {
        {"bad-header-word.txt", 1},
        {"bad-header-spaces.txt", 1},
        {"bad-header-missing-height.txt", 1},
        {"width-zero.txt", 1},
        {"width-too-big.txt", 1},
        {"height-zero.txt", 1},
        {"height-too-big.txt", 1},
        {"row-too-wide.txt", 3},
        {"no-full-width-row.txt", 3},
        {"too-few-rows.txt", 4},
        {"missing-end.txt", 4},
        {"text-after-end.txt", 4},
        {"tab-in-row.txt", 2},
        {"control-char-in-row.txt", 2},
        {"line-too-long.txt", 3},
        // A file whose lines do not all end alike: named at the first line that differs.
        {"mixed-ends-crlf-first.txt", 2},
        {"mixed-ends-lf-first.txt", 2},
        {"mixed-ends-at-end.txt", 4},
        {"empty.txt", 1},
        {"no-such-file.txt", 0},
        {"", 0}, // the fixture folder itself
    };
    for (const Case& c : cases) {
        const std::string path = FIXTURES + c.file;
        SCOPED_TRACE(path);
        // A new screen for each case, since the case before ended with a good sprite loaded under
        // the label broken.
        TestScreen screen;
        ResourceManager& resources = ResourceManager::getInstance();
        EXPECT_FALSE(resources.loadSprite(path, "broken"));
        EXPECT_EQ(resources.getSprite("broken"), nullptr);

        const std::string logged = screen.lastLogLine();
        EXPECT_TRUE(startsWith(logged, "ERROR: ")) << logged;
        const std::string where = c.line > 0 ? path + ":" + std::to_string(c.line) + ":" : path;
        EXPECT_NE(logged.find(where), std::string::npos) << logged;

        // The label stays free for a good file.
        EXPECT_TRUE(resources.loadSprite(FIXTURES + "good.txt", "broken"));
    }
}

TEST(SpriteLoading, EveryGameSpriteLoads) {
    TestScreen screen;
    ResourceManager& resources = ResourceManager::getInstance();
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GAME_DATA_DIR) + "/sprites")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        // The label is the file name without its extension, so two files differing only in
        // extension would clash and the second would be refused.
        const std::string label = entry.path().stem().string();
        SCOPED_TRACE(entry.path().string());
        ASSERT_TRUE(resources.loadSprite(entry.path().string(), label)) << screen.lastLogLine();
        const Sprite* sprite = resources.getSprite(label);
        EXPECT_GE(sprite->getWidth(), 1);
        EXPECT_GE(sprite->getHeight(), 1);
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(files, 0);
    // One sprite for each file also shows that none was dropped while later ones loaded.
    EXPECT_EQ(resources.getSpriteCount(), files);
    EXPECT_EQ(screen.logText(), "");
}

} // namespace
