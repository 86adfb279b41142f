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
// The game adds lines of its own that a replay checks as they stand (its state lines).
inline constexpr const char* SEED_LINE_FORMAT = "Random seed %u";
inline constexpr const char* KEY_LINE_FORMAT = "Key %d at frame %ld";
// Curses key codes stay below this (KEY_MAX is 0777); anything larger is not a key.
inline constexpr int KEY_CODE_MAX = 1023;

} // namespace engine
