// The state lines as the log holds them, and how their readers tell the game's last one.
#include "record/StateLineFormat.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Six different values, so two swapped fields would show, with a negative gold, a zero and a
// negative health, so signs have to survive both writing and reading.
const PartyState PARTY{12, -3, {100, 95, 0, -5}};

// The expected lines are spelled out in full: if writer and reader changed their format together,
// the round trip in ReadsBackWhatItWrites could still pass, but these literals would not.
TEST(StateLineFormat, WritesEachLineAsTheLogHoldsIt) {
    EXPECT_EQ(StateLineFormat::step(PARTY), "State step 12 gold -3 health 100 95 0 -5");
    EXPECT_EQ(StateLineFormat::battle("Win", PARTY),
              "State battle Win step 12 gold -3 health 100 95 0 -5");
    EXPECT_EQ(StateLineFormat::end({GameEnd::How::Won, PARTY}),
              "State end won step 12 gold -3 health 100 95 0 -5");
    EXPECT_EQ(StateLineFormat::end({GameEnd::How::Lost, PARTY}),
              "State end lost step 12 gold -3 health 100 95 0 -5");
    EXPECT_EQ(StateLineFormat::end({GameEnd::How::Quit, PARTY}),
              "State end quit step 12 gold -3 health 100 95 0 -5");
}

TEST(StateLineFormat, TellsTheGamesLastLine) {
    // A quit line counts as an end as well. The word "quit" as a battle's outcome makes a line
    // neither, and a bare "State end" with nothing after it is no end line.
    const struct {
        std::string line;
        bool end;
        bool quit;
    } cases[] = {
        {StateLineFormat::end({GameEnd::How::Won, PARTY}), true, false},
        {StateLineFormat::end({GameEnd::How::Lost, PARTY}), true, false},
        {StateLineFormat::end({GameEnd::How::Quit, PARTY}), true, true},
        {StateLineFormat::step(PARTY), false, false},
        {StateLineFormat::battle("quit", PARTY), false, false},
        {"State end", false, false},
        {"Key 32 at frame 9", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StateLineFormat::isEnd(c.line), c.end) << c.line;
        EXPECT_EQ(StateLineFormat::isQuit(c.line), c.quit) << c.line;
    }
}

// The player's table of kept games reads each line back: exactly what was written, or nothing.
TEST(StateLineFormat, ReadsBackWhatItWrites) {
    // An outcome may hold a space, as "Party fled" does. Refused are three or five health values
    // instead of four, an unknown ending, a doubled space, a number too big for a 32-bit int
    // (99999999999) and digits with a letter behind them (3x).
    const struct {
        std::string line;
        bool read;
        // Empty for step and battle lines, which read well but end nothing; not looked at in rows
        // that are refused.
        std::optional<GameEnd::How> end;
    } cases[] = {
        {StateLineFormat::step(PARTY), true, std::nullopt},
        {StateLineFormat::battle("Win", PARTY), true, std::nullopt},
        {StateLineFormat::battle("Party fled", PARTY), true, std::nullopt},
        {StateLineFormat::end({GameEnd::How::Won, PARTY}), true, GameEnd::How::Won},
        {StateLineFormat::end({GameEnd::How::Quit, PARTY}), true, GameEnd::How::Quit},
        {"State end won step 12 gold -3 health 100 95 0", false, std::nullopt},
        {"State end won step 12 gold -3 health 100 95 0 -5 7", false, std::nullopt},
        {"State end gone step 12 gold -3 health 100 95 0 -5", false, std::nullopt},
        {"State  step 12 gold -3 health 100 95 0 -5", false, std::nullopt},
        {"State step 12 gold 99999999999 health 100 95 0 -5", false, std::nullopt},
        {"State step 12 gold 3x health 100 95 0 -5", false, std::nullopt},
        {"Key 32 at frame 9", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<StateLineFormat::Read> read = StateLineFormat::read(c.line);
        // A mismatch here leaves the test at once, so later rows go unchecked.
        ASSERT_EQ(read.has_value(), c.read) << c.line;
        if (read) {
            EXPECT_EQ(read->party, PARTY) << c.line;
            EXPECT_EQ(read->end, c.end) << c.line;
        }
    }
}

} // namespace
