#pragma once

#include "tools/replay/Replayer.h"

#include <string>

class ReplayLog;

// One recorded game played again without a terminal, on the 80 x 41 memory display, as fast
// as the frames run. The key-hint line is left out: it only ever draws, and nothing is drawn
// here. The monsters are read from the working directory.
//
// While every object of the world promises to change nothing until a key comes
// (Object::getFramesUnchanged gives NO_LIMIT), the frames up to the next recorded key are
// counted without being run, so a key an hour or a year after its question costs no more than
// one a second after it.
struct HeadlessReplay {
    bool started = false; // false: the engine could not start or no monster loaded
    std::string startError;
    bool diverged = false;
    bool whole = false; // every line of a log that holds the game's end matched
    Replayer::Divergence divergence;
    std::string ending;
    long frames = 0;
    long framesRun = 0;    // the frames among them that were run, not skipped
    long leftAtFrame = -1; // the frame the game was left in (q, then y), or -1

    static HeadlessReplay play(const ReplayLog& log);
};
