#include "engine/web/WebClock.h"

#include <emscripten/emscripten.h>

namespace engine {

void WebClock::sleepUntil(TimePoint when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now());
    // Rounded up, so that the frame it waits for is due when it wakes.
    emscripten_sleep(static_cast<unsigned>(left.count() + 1 > 0 ? left.count() + 1 : 0));
}

} // namespace engine
