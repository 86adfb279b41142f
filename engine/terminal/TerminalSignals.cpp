#include "engine/terminal/TerminalSignals.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/terminal/Signals.h"

#include <cstring>

namespace engine {

void TerminalSignals::actOnPending() {
    if (int signal = Signals::takeTermination(); signal != 0) {
        GameManager::getInstance().shutDown();
        LogManager::getInstance().writeLog("Stopped by signal %d (%s)", signal, strsignal(signal));
        Signals::endWith(signal);
    }
    if (Signals::takeSuspend()) {
        GraphicsManager::getInstance().suspend();
        Signals::stopProcess();
        GraphicsManager::getInstance().resume();
    }
    if (Signals::takeContinued()) {
        GraphicsManager::getInstance().resume();
    }
}

} // namespace engine
