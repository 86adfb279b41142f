#pragma once

#include "record/GameEnd.h"

#include <optional>
#include <string>

// The calls between the game and the page's own script (web/page.js), the one place that names
// them; the engine's calls are in engine/web/PageBridge.h, a link's in web/LinkedGame.cpp. The
// page keeps no number of the game's: it is told them here.
class GamePage {
public:
    // The seed the page asks for (the address's ?seed=N), or one it chose.
    static unsigned askedSeed();
    // The game starts on `seed`: the page is told the game's numbers (the walk's length, the
    // party's names in order, the grid's columns and rows) before the display opens.
    static void started(unsigned seed);
    // A line the game wrote to its log, for the page to offer as a download.
    static void logLine(const std::string& line);
    // The keys the bottom row names, one a line: the key code, a space, the label.
    static void offerKeys(const std::string& keys);
    // The screen's words to show in reading size (SpokenLine::readable), one a line.
    static void readable(const std::string& text);
    // The program ends with `status`; `why` says why it could not start or stopped, empty when
    // it ran. `end` holds the end's facts once the game's last state line is written.
    static void ended(int status, const std::string& why, const std::optional<GameEnd>& end);
};
