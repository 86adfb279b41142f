#pragma once

#include "tools/replay/Replayer.h"

#include <string>

class ReplayLog;

// One recorded game played again without a terminal, on the 80 x 41 memory display, as fast
// as the frames run. The key-hint line is left out: it only ever draws, and nothing is drawn
// here. The monsters are read from the working directory.
struct HeadlessReplay {
    bool started = false; // false: the engine could not start or no monster loaded
    std::string startError;
    bool diverged = false;
    Replayer::Divergence divergence;
    std::string ending;
    long frames = 0;

    static HeadlessReplay play(const ReplayLog& log);
};
