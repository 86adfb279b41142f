// The terminal game's line after a game: the facts of the game's last state line, and what can
// be done with its log.
#include "start/EndOfGameLine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The healths in party order, as the state lines of the cases give them; one below zero is told as
// it is. The seed comes from the call's second argument, not from the state line.
const std::string HEALTH = "Health: Paladin 100, Cleric 95, Wizard 0, Rogue -5. Seed 42.";

TEST(EndOfGameLine, SaysTheLastStateLineAndWhatTheLogIsGoodFor) {
    // Both reasons are empty, so the log counts as whole and the line offers to watch and share
    // it.
    const EndOfGameLine::Log whole{"/home/pat/.local/state/dungeon/dungeon.log", "", ""};
    // The word after "end" picks the opening, and the log picks the rest: a text in its second
    // field means that no log was kept, one in its third that it was not written whole. The path
    // with a space and an apostrophe comes out quoted for the shell, the apostrophe as '\''. An
    // end line with two healths instead of four gives an empty line.
    const struct {
        std::string stateLine;
        EndOfGameLine::Log log;
        std::string line;
    } cases[] = {
        {"State end won step 60 gold 463 health 100 95 0 -5", whole,
         "You won at step 60 of 60 with 463 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch /home/pat/.local/state/dungeon/dungeon.log;"
             " share it as a link: dungeon-replay --code"
             " /home/pat/.local/state/dungeon/dungeon.log"},
        {"State end lost step 59 gold -12 health 100 95 0 -5", whole,
         "The party fell at step 59 of 60 with -12 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch /home/pat/.local/state/dungeon/dungeon.log;"
             " share it as a link: dungeon-replay --code"
             " /home/pat/.local/state/dungeon/dungeon.log"},
        {"State end quit step 0 gold 0 health 100 95 0 -5",
         {"/tmp/it's here/dungeon.log", "", ""},
         "You left the game at step 0 of 60 with 0 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch '/tmp/it'\\''s here/dungeon.log';"
             " share it as a link: dungeon-replay --code '/tmp/it'\\''s here/dungeon.log'"},
        {"State end won step 60 gold 1 health 100 95 0 -5",
         {"", "it is not a regular file", ""},
         "You won at step 60 of 60 with 1 gold. " + HEALTH +
             " It was played without a log (it is not a regular file), so it cannot be watched "
             "again."},
        {"State end lost step 3 gold 1 health 100 95 0 -5",
         {"/tmp/dungeon.log", "", "No space left on device"},
         "The party fell at step 3 of 60 with 1 gold. " + HEALTH +
             " Its log could not be written whole (No space left on device), so it cannot be "
             "watched again."},
        // No end: nothing to say.
        {"", whole, ""},
        {"State step 12 gold 433 health 100 95 0 80", whole, ""},
        {"State end won step 60 gold 463 health 100 95", whole, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndOfGameLine::of(c.stateLine, 42, c.log), c.line) << c.stateLine;
    }
}

} // namespace
