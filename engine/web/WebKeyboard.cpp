/*
 * Takes keys from the page's queue; waitForKey only reports that one is there, even past the
 * deadline, and leaves it for readKey to take.
 */
#include "engine/web/WebKeyboard.h"

#include "engine/web/PageBridge.h"

#include <chrono>

namespace engine {

int WebKeyboard::readKey() {
    return page::takeKey();
}

bool WebKeyboard::waitForKey(TimePoint deadline) {
    if (page::hasKey()) {
        return true;
    }
    const double left =
        std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) {
        return false;
    }
    return page::waitForKey(left);
}

} // namespace engine
