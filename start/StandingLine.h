#pragma once

#include "record/KeptGames.h"

#include <string>

// The sentence the terminal game prints under its end line: where the game just played stands
// among the games whose logs are kept beside its own, read from those logs. Empty when there
// is nothing to compare (the game's own log is not the newest ended one, or no other ended).
struct StandingLine {
    static std::string of(const KeptGames& games);
    // The kept logs of the folder `logPath` lies in.
    static std::string ofLogsBeside(const std::string& logPath);
};
