/*
 * Acts on the signals noted by the handlers, in a fixed order: an ending signal first, then a
 * suspend, then a continue.
 */
#include "engine/terminal/TerminalSignals.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/terminal/Signals.h"

#include <cstring>
#include <ctime>

namespace engine {

void TerminalSignals::actOnPending() {
    if (int signal = Signals::takeTermination(); signal != 0) {
        GameManager::getInstance().shutDown();
        LogManager::getInstance().writeLog("%s", ReplayLines::signalLine(signal).c_str());
        // Does not return, so the shutdown and the log line have to come before it.
        Signals::endWith(signal);
    }
    if (Signals::takeSuspend()) {
        GraphicsManager::getInstance().suspend();
        Signals::stopProcess();
        GraphicsManager::getInstance().resume();
    }
    // stopProcess() clears this flag itself, so it is set here only by a SIGCONT with no Ctrl-Z
    // stop before it, as after a SIGSTOP.
    if (Signals::takeContinued()) {
        GraphicsManager::getInstance().resume();
    }
}

void TerminalSignals::awaitPending(std::chrono::milliseconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    // A signal ends each nap early, so a short one is enough.
    const timespec nap{0, 2'000'000};
    while (!Signals::anyPending() && std::chrono::steady_clock::now() < until) {
        nanosleep(&nap, nullptr);
    }
}

} // namespace engine
