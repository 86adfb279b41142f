#pragma once

#include "engine/core/SignalWatch.h"

namespace engine {

// The terminal game's answer to the signals that Signals notes: Ctrl-C, SIGTERM and SIGHUP
// shut the engine down (the terminal given back) and end the process as the signal would;
// Ctrl-Z gives the terminal back, stops, and takes it again once continued.
class TerminalSignals : public SignalWatch {
public:
    void actOnPending() override;
    void awaitPending(std::chrono::milliseconds most) override;
};

} // namespace engine
