// The terminal game's line after a game: the facts of the game's end, and what can be done with
// its log.
#include "start/EndOfGameLine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Tied to two other places: the four numbers are the health values set in ended(), and 42 is the
// seed passed in the loop. Health of zero or below is expected as it stands, so -5 is not raised
// to 0.
const std::string HEALTH = "Health: Paladin 100, Cleric 95, Wizard 0, Rogue -5. Seed 42.";

GameEnd ended(GameEnd::How how, int step, int gold) {
    return {how, {step, gold, {100, 95, 0, -5}}};
}

TEST(EndOfGameLine, SaysTheEndsFactsAndWhatTheLogIsGoodFor) {
    using How = GameEnd::How;
    // Path first, then why there was no log, then why writing it failed. With both reasons empty,
    // the line offers the watch and share commands.
    const EndOfGameLine::Log whole{"/home/pat/.local/state/dungeon/dungeon.log", "", "", {}};
    const struct {
        GameEnd end;
        // Either reason replaces both commands and appears in brackets, even when a path is set. A
        // path with a space or an apostrophe must come out quoted for the shell: it's becomes
        // 'it'\''s', while a plain path stays bare.
        EndOfGameLine::Log log;
        std::string line;
    } cases[] = {
        {ended(How::Won, 60, 463), whole,
         "You won at step 60 of 60 with 463 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch /home/pat/.local/state/dungeon/dungeon.log;"
             " share it as a link: dungeon-replay --code"
             " /home/pat/.local/state/dungeon/dungeon.log"},
        {ended(How::Lost, 59, -12), whole,
         "The party fell at step 59 of 60 with -12 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch /home/pat/.local/state/dungeon/dungeon.log;"
             " share it as a link: dungeon-replay --code"
             " /home/pat/.local/state/dungeon/dungeon.log"},
        {ended(How::Quit, 0, 0),
         {"/tmp/it's here/dungeon.log", "", "", {}},
         "You left the game at step 0 of 60 with 0 gold. " + HEALTH +
             " Watch it again: dungeon-replay --watch '/tmp/it'\\''s here/dungeon.log';"
             " share it as a link: dungeon-replay --code '/tmp/it'\\''s here/dungeon.log'"},
        {ended(How::Won, 60, 1),
         {"", "it is not a regular file", "", {}},
         "You won at step 60 of 60 with 1 gold. " + HEALTH +
             " It was played without a log (it is not a regular file), so it cannot be watched "
             "again."},
        {ended(How::Lost, 3, 1),
         {"/tmp/dungeon.log", "", "No space left on device", {}},
         "The party fell at step 3 of 60 with 1 gold. " + HEALTH +
             " Its log could not be written whole (No space left on device), so it cannot be "
             "watched again."},
    };
    for (const auto& c : cases) {
        // The whole line is compared, so spaces and punctuation between its sentences count too.
        EXPECT_EQ(EndOfGameLine::of(c.end, 42, c.log), c.line);
    }
}

} // namespace
