#pragma once

namespace engine {

// The lines that make a game's log enough to play the game again and to check it. A game is
// fully determined by the number given to srand and by which key reached the world in which
// frame; the state lines carry the numbers the game turns on, so a replay that plays the same
// keys to other numbers parts at the first step where they show.
//
//   Random seed 1765860000      the first line after the log starts; decimal, 0 to 4294967295
//   Key 32 at frame 1017        one line for each key handed to the world as "__keyboard__",
//                               written just before the world hears it: the key code (0 to
//                               KEY_CODE_MAX) and the frame it reached the world in, that is the
//                               game manager's step count then (frames never go backwards)
//
// Keys that are not game input get no line: q and Esc end the game (the log then goes on with
// "Game shutting down"), and keys pressed while the window is too small are dropped unseen, as
// are resizes. Frames held while the window is too small do not count, so frame numbers are the
// same whatever the window did.
//
// The state lines: the walk's step (0 to its length), the party's gold and each member's health
// in party order (Paladin, Cleric, Wizard, Rogue), separated by single spaces:
//
//   State step 12 gold 433 health 100 95 0 80              after each step of the walk
//   State battle Win step 12 gold 463 health 100 95 0 80   when a battle ends, with its reason
//   State end won step 60 gold 463 health 100 95 0 80      the game's last state line: "won" or
//                                                          "lost" when an end screen comes up,
//                                                          "quit" when the player leaves
//
// Only keys may follow "State end won" or "State end lost" (the end screen's space bar being
// the last); only "Game shutting down" follows "State end quit".
inline constexpr const char* SEED_LINE_FORMAT = "Random seed %u";
inline constexpr const char* KEY_LINE_FORMAT = "Key %d at frame %ld";
// Curses key codes stay below this (KEY_MAX is 0777); anything larger is not a key.
inline constexpr int KEY_CODE_MAX = 1023;

// The state lines' formats; the last %s is the members' health ("100 95 0 80").
inline constexpr const char* STATE_STEP_FORMAT = "State step %d gold %d health %s";
inline constexpr const char* STATE_BATTLE_FORMAT = "State battle %s step %d gold %d health %s";
inline constexpr const char* STATE_END_FORMAT = "State end %s step %d gold %d health %s";
inline constexpr const char* STATE_END_PREFIX = "State end ";
inline constexpr const char* STATE_END_QUIT_PREFIX = "State end quit ";

} // namespace engine
