#pragma once

#include <chrono>

namespace engine {

// Acts on the signals the process has received since it was last asked: the frame loop asks
// at the top of every pass, and the program around its start-up work. Acting may end the
// process, or stop it and return once it is continued.
class SignalWatch {
public:
    virtual ~SignalWatch() = default;
    virtual void actOnPending() = 0;
    // Gives a signal that may be on its way up to `most` to arrive, and returns at once when
    // one is noted: a hangup comes with the end of input, but may be noted a moment after it.
    virtual void awaitPending(std::chrono::milliseconds most) { (void)most; }
};

} // namespace engine
