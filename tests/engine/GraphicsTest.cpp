/*
 * Checks where text and sprites land on a character screen, and in which colours, by drawing a
 * frame and comparing the result with hand-written rows. A drawing test builds a TestScreen first,
 * then creates and configures its objects, calls runFrames(1) and only then reads the screen. The
 * objects are never passed to the screen; creating them is enough for them to be drawn. The
 * helpers split the work: place sets up a text object, while screenWith and at build the expected
 * picture. Two tests run no frame and check only the state of an object or sprite.
 */
#include "engine/graphics/Sprite.h"
#include "engine/objects/SpriteObject.h"
#include "engine/objects/TextObject.h"
#include "engine/objects/ViewObject.h"
#include "support/TestScreen.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace engine;

namespace {

// Must stay outside the range 0 to 8, which are real locations. Text placed without a location
// keeps its initial alignment, which the expected columns show to be centred.
constexpr int NO_LOCATION = -1;

// A line of text as the game places one: at a view location (if any), then moved.
TextObject* place(const std::string& text, int location, IVector position) {
    auto* object = new TextObject();
    object->setViewString(text);
    // The location has to be set before the position, because setting one overwrites the position
    // with that location's anchor.
    if (location != NO_LOCATION) {
        // EXPECT_EQ rather than ASSERT_EQ, since the fatal form only compiles in functions
        // returning void. A refused location is reported and the object is still returned.
        EXPECT_EQ(object->setViewObjectLocation(location), 0);
    }
    object->setPosition(position);
    return object;
}

// The whole screen as text, with the given rows filled in.
std::string screenWith(int height, const std::map<int, std::string>& rows) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        // Rows missing from the map become empty lines, and keys outside 0 to height - 1 are
        // silently ignored, so a mistyped row number shows up as text missing from the expected
        // picture.
        auto found = rows.find(y);
        text += (found == rows.end() ? "" : found->second) + "\n";
    }
    return text;
}

std::string at(int column, const std::string& text) {
    return std::string(column, ' ') + text;
}

// A negative coordinate has the screen size added: x = -10 gives 70 and y = -3 gives 21. Alignment
// then fixes the start: centred "abcd" at 70 begins at 70 - 4/2 = 68, and right-aligned "abc" at
// 79 begins at 79 - 3 + 1 = 77. Last, text that would cross a side edge is shifted to fit, so
// "hello" at 78 starts at 80 - 5 = 75.
TEST(ScreenCoordinates, TextLandsOnScreenByTheCoordinateRules) {
    struct Case {
        const char* rule;
        int location;
        IVector position;
        const char* text;
        int row;
        int column;
    };
    const Case cases[] = {
        {"negative x and y count from the far edges", NO_LOCATION, {-10, -3}, "abcd", 21, 68},
        {"y = -24 is the top row", NO_LOCATION, {40, -24}, "ab", 0, 39},
        {"negative x for left-aligned text", 0, {-5, 4}, "abc", 4, 75},
        {"negative x for right-aligned text", 2, {-1, 3}, "abc", 3, 77},
        {"left-aligned past the right edge shifts left", 0, {78, 1}, "hello", 1, 75},
        {"centred past the right edge shifts left", NO_LOCATION, {79, 5}, "hello", 5, 75},
        {"centred past the left edge shifts right", NO_LOCATION, {0, 1}, "hello", 1, 0},
        {"right-aligned past the left edge shifts right", 2, {2, 1}, "hello", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new screen for each case keeps text from earlier cases out of the comparison.
        TestScreen screen(80, 24);
        place(c.text, c.location, c.position);
        screen.runFrames(1);
        // Comparing the whole screen also catches stray characters outside the expected row.
        EXPECT_EQ(screen.text(), screenWith(24, {{c.row, at(c.column, c.text)}}));
    }
}

TEST(ScreenCoordinates, RowsOffTheScreenAreNotDrawn) {
    // Both sides of the boundary are covered: 24 is the first row below the screen, and -25
    // becomes -1 after adding the height. Unlike columns, rows are not shifted back into view.
    for (int y : {24, 30, -25, -100}) {
        SCOPED_TRACE(y);
        TestScreen screen(80, 24);
        place("lost", 0, {0, y});
        screen.runFrames(1);
        EXPECT_EQ(screen.text(), screenWith(24, {}));
    }
}

// The screen is 20 columns wide, and "the quick brown fox" takes 19, so "jumps" moves to the next
// row and the space at the break is dropped. Each row is aligned by its own length: centred on 10,
// a 19-letter row starts at 10 - 9 = 1 and "dog" at 10 - 1 = 9.
TEST(ScreenCoordinates, LongTextWrapsAtSpacesWithEveryRowAlignedAlike) {
    const std::string fox = "the quick brown fox jumps over the lazy dog";
    struct Case {
        const char* how;
        int location;
        IVector position;
        std::string text;
        std::map<int, std::string> rows;
    };
    const Case cases[] = {
        {"left",
         0,
         {0, 1},
         fox,
         {{1, "the quick brown fox"}, {2, "jumps over the lazy"}, {3, "dog"}}},
        {"centred",
         1,
         {10, 1},
         fox,
         {{1, at(1, "the quick brown fox")}, {2, at(1, "jumps over the lazy")}, {3, at(9, "dog")}}},
        {"right",
         2,
         {19, 1},
         fox,
         {{1, at(1, "the quick brown fox")},
          {2, at(1, "jumps over the lazy")},
          {3, at(17, "dog")}}},
        {"last row: the rest falls off", 0, {0, -1}, fox, {{5, "the quick brown fox"}}},
        {"a word wider than the screen is cut",
         0,
         {0, 0},
         "abcdefghijklmnopqrstuvwxy z",
         {{0, "abcdefghijklmnopqrst"}, {1, "uvwxy z"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestScreen screen(20, 6);
        place(c.text, c.location, c.position);
        screen.runFrames(1);
        EXPECT_EQ(screen.text(), screenWith(6, c.rows));
    }
}

TEST(ViewLocations, EachLocationHasItsAnchorAndAlignment) {
    struct Case {
        int location;
        // The anchor is compared as getPosition returns it, so the bottom locations keep y = -1;
        // it becomes row 23 only in drawing.
        IVector anchor;
        Justification justification;
        int row;
        int column;
    };
    const Case cases[] = {
        {0, {0, 0}, Justification::Left, 0, 0},      {1, {40, 0}, Justification::Centre, 0, 38},
        {2, {79, 0}, Justification::Right, 0, 76},   {3, {40, 2}, Justification::Centre, 2, 38},
        {4, {0, 12}, Justification::Left, 12, 0},    {5, {40, 12}, Justification::Centre, 12, 38},
        {6, {0, -1}, Justification::Left, 23, 0},    {7, {40, -1}, Justification::Centre, 23, 38},
        {8, {79, -1}, Justification::Right, 23, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        TestScreen screen(80, 24);
        auto* text = new TextObject();
        text->setViewString("abcd");
        ASSERT_EQ(text->setViewObjectLocation(c.location), 0);
        EXPECT_EQ(text->getViewObjectLocation(), c.location);
        EXPECT_EQ(text->getPosition(), c.anchor);
        EXPECT_EQ(text->getJustification(), c.justification);
        screen.runFrames(1);
        EXPECT_EQ(screen.text(), screenWith(24, {{c.row, at(c.column, "abcd")}}));
    }
}

TEST(ViewLocations, UnknownLocationIsRefusedAndChangesNothing) {
    TestScreen screen(80, 24);
    TextObject text;
    // Starting from location 8 gives a known position and alignment, so a refused call that
    // altered either would be noticed.
    ASSERT_EQ(text.setViewObjectLocation(8), 0);
    for (int location : {-1, 9, 100}) {
        EXPECT_EQ(text.setViewObjectLocation(location), -1) << location;
    }
    EXPECT_EQ(text.getViewObjectLocation(), 8);
    EXPECT_EQ(text.getPosition(), IVector(79, -1));
    EXPECT_EQ(text.getJustification(), Justification::Right);
}

TEST(ViewLocations, SetPositionAfterLocationMovesTextAndKeepsAlignment) {
    struct Case {
        int location;
        // Start column of the four letters: 50 when left-aligned, 50 - 4/2 = 48 when centred, 50 -
        // 4 + 1 = 47 when right-aligned.
        int column;
    };
    // "abcd" moved to (50, 5): starts there, centres there or ends there. The status lines
    // (4) and messages (3) are placed this way.
    for (const Case& c :
         {Case{0, 50}, Case{4, 50}, Case{3, 48}, Case{7, 48}, Case{2, 47}, Case{8, 47}}) {
        SCOPED_TRACE(c.location);
        TestScreen screen(80, 24);
        TextObject* text = place("abcd", c.location, {50, 5});
        // The location number survives the move, so it tells which alignment was chosen and not
        // where the text now is.
        EXPECT_EQ(text->getViewObjectLocation(), c.location);
        screen.runFrames(1);
        EXPECT_EQ(screen.text(), screenWith(24, {{5, at(c.column, "abcd")}}));
    }
}

TEST(ViewObjects, ViewShowsStringAndValueWhileTextShowsStringAlone) {
    TestScreen screen(80, 24);
    auto* gold = new ViewObject();
    gold->setViewString("Gold: ");
    gold->setValue(12);
    auto* hits = new ViewObject();
    hits->setViewString("Hits: ");
    hits->setValue(-3);
    // No value is set here, so the row "Kills: 0" checks the initial value.
    auto* fresh = new ViewObject();
    fresh->setViewString("Kills: ");
    auto* label = new TextObject();
    label->setViewString("Gold: ");
    // The value is set so that its absence from the drawn text proves a TextObject leaves it out.
    label->setValue(12);
    int row = 0;
    // The cast gives the braced list a single element type, which the range-based loop needs to
    // deduce it.
    for (ViewObject* object : {gold, hits, fresh, static_cast<ViewObject*>(label)}) {
        object->setViewObjectLocation(0);
        object->setPosition({0, row++});
    }
    EXPECT_EQ(gold->getRenderString(), "Gold: 12");
    EXPECT_EQ(label->getRenderString(), "Gold: ");
    screen.runFrames(1);
    EXPECT_EQ(screen.row(0), "Gold: 12");
    EXPECT_EQ(screen.row(1), "Hits: -3");
    EXPECT_EQ(screen.row(2), "Kills: 0");
    // The render string ends in a space, but the row read back from the screen has no trailing
    // blanks.
    EXPECT_EQ(screen.row(3), "Gold:");
}

TEST(ScreenColours, EachCellKeepsTheColourOfWhatWasDrawnThere) {
    TestScreen screen(80, 24);
    TextObject* red = place("red", 0, {0, 0});
    red->setColor(1);
    TextObject* blue = place("blue", 0, {4, 0});
    blue->setColor(4);
    TextObject* cover = place("Y", 0, {1, 0});
    cover->setColor(3);
    // The highest altitude puts "Y" over the "e" of "red", so column 1 must take both its letter
    // and its colour.
    cover->setAltitude(MAX_ALTITUDE);
    screen.runFrames(1);

    EXPECT_EQ(screen.row(0), "rYd blue");
    // Columns 3 and 8 hold no text, one between the words and one after them, and so keep the
    // default colour.
    const int expected[] = {1, 3, 1, DEFAULT_COLOR, 4, 4, 4, 4, DEFAULT_COLOR};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(screen.display().colorAt(x, 0), expected[x]) << "column " << x;
    }
}

Sprite makeSprite() {
    // The rows are deliberately uneven: one is short, one starts with a space and one has a gap
    // inside, which exercises padding and see-through cells.
    return Sprite("box", 4, {"ab", " cd", "e  f"});
}

TEST(SpriteDrawing, RowsArePaddedToTheWidth) {
    Sprite sprite = makeSprite();
    EXPECT_EQ(sprite.getLabel(), "box");
    EXPECT_EQ(sprite.getWidth(), 4);
    EXPECT_EQ(sprite.getHeight(), 3);
    EXPECT_EQ(sprite.getRow(0), "ab  ");
    EXPECT_EQ(sprite.getRow(2), "e  f");
    EXPECT_EQ(sprite.getRow(3), "");
    EXPECT_EQ(sprite.getRow(-1), "");
}

TEST(SpriteDrawing, TopLeftAtThePositionAndSpacesShowWhatIsBehind) {
    // Declared before the screen, the sprite is destroyed after it, so the address given to
    // setSprite stays valid as long as the screen exists.
    Sprite sprite = makeSprite();
    TestScreen screen(80, 24);
    for (int y = 1; y <= 3; ++y) {
        TextObject* back = place("xxxxxxxx", 0, {2, y});
        back->setColor(2);
        // Altitude 0 keeps the backdrop behind the sprite object, whose altitude is left at its
        // initial value.
        back->setAltitude(0);
    }
    auto* object = new SpriteObject();
    object->setSprite(&sprite);
    object->setColor(1);
    object->setPosition({3, 1});
    screen.runFrames(1);

    EXPECT_EQ(screen.text(),
              screenWith(24, {{1, "  xabxxxxx"}, {2, "  xxcdxxxx"}, {3, "  xexxfxxx"}}));
    EXPECT_EQ(screen.display().colorAt(3, 1), 1);
    // Column 5 is the sprite's third cell, a padding blank in the row "ab", so the backdrop's
    // colour remains as well as its letter.
    EXPECT_EQ(screen.display().colorAt(5, 1), 2);
    EXPECT_EQ(screen.display().colorAt(6, 3), 1);
}

TEST(SpriteDrawing, NegativePositionCountsFromTheFarEdges) {
    Sprite sprite = makeSprite();
    TestScreen screen(80, 24);
    auto* object = new SpriteObject();
    object->setSprite(&sprite);
    // The negative position gives the top-left corner: 80 - 4 = 76 and 24 - 3 = 21, so the 4 by 3
    // sprite exactly fills the bottom right corner. The second row starts with a blank, which puts
    // "cd" at column 77.
    object->setPosition({-4, -3});
    screen.runFrames(1);
    EXPECT_EQ(screen.text(),
              screenWith(24, {{21, at(76, "ab")}, {22, at(77, "cd")}, {23, at(76, "e  f")}}));
}

} // namespace
