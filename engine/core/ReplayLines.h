#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The engine's lines in a game's log, written and read here alone. A game is fully determined by
// the number given to srand and by which key reached the world in which frame; the game adds its
// own lines (its state lines), which a replay checks as they stand, so a replay that plays the
// same keys to other numbers parts at the first step where they show.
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
// Two kinds of line say nothing of the game and are not checked by a replay: the timing lines
// ("First frame shown ...", "Frames: ...") and the line the process ends with ("Game shutting
// down", "Stopped by signal ...").
class ReplayLines {
public:
    // Curses key codes stay below this (KEY_MAX is 0777); anything larger is not a key.
    static constexpr int KEY_CODE_MAX = 1023;
    // About a year of frames at 30 ms: no game's key comes later.
    static constexpr long MAX_FRAME = 1000000000L;
    static constexpr std::string_view SEED_PREFIX = "Random seed ";
    static constexpr std::string_view SHUTDOWN_LINE = "Game shutting down";
    // The timing lines, for LogManager::writeLog: the milliseconds from start-up to the first
    // frame shown; the frames run, how many were shown and how late, median and worst.
    static constexpr const char* FIRST_FRAME_FORMAT = "First frame shown %.1f ms after start-up";
    static constexpr const char* FRAMES_FORMAT =
        "Frames: %ld, %zu shown, late by median %.2f ms, worst %.2f ms";

    static std::string seedLine(unsigned seed);
    static std::string keyLine(int code, long frame);
    static std::string signalLine(int signal);

    // The numbers of a line as written, digits only and nothing else around them. A seed is one
    // the game can be given (0 to 4294967295); the other numbers' range is for the reader to
    // judge. False when the line is not of that kind, or is malformed.
    static bool readSeed(std::string_view line, unsigned& seed);
    static bool readKey(std::string_view line, long long& code, long long& frame);
    static bool readFrameCount(std::string_view line, long long& frames);

    static bool isKeyLine(std::string_view line);
    static bool isTimingLine(std::string_view line);
    // "Game shutting down" or "Stopped by signal ...".
    static bool isEndingLine(std::string_view line);
};

} // namespace engine
