#pragma once

namespace engine {

// Acts on the signals the process has received since it was last asked: the frame loop asks
// at the top of every pass, and the program around its start-up work. Acting may end the
// process, or stop it and return once it is continued.
class SignalWatch {
public:
    virtual ~SignalWatch() = default;
    virtual void actOnPending() = 0;
};

} // namespace engine
