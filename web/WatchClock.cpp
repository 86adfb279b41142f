/*
 * Scales the time since realStart by speed and adds it to ownStart; each change of pace moves
 * both, so the clock never jumps.
 */
#include "web/WatchClock.h"

#include <chrono>
#include <emscripten/emscripten.h>

WatchClock::WatchClock()
    : realStart(std::chrono::steady_clock::now()), ownStart(std::chrono::steady_clock::now()) {}

WatchClock::TimePoint WatchClock::now() const {
    if (held) {
        return ownStart;
    }
    return ownStart + (std::chrono::steady_clock::now() - realStart) * speed;
}

void WatchClock::setSpeed(int times) {
    // Taken at the old speed, before it changes: 250 ms at speed 4 stay 1000 ms.
    ownStart = now();
    realStart = std::chrono::steady_clock::now();
    speed = times;
}

void WatchClock::hold(bool hold) {
    ownStart = now();
    realStart = std::chrono::steady_clock::now();
    held = hold;
}

double WatchClock::realMillisecondsUntil(TimePoint when) const {
    return std::chrono::duration<double, std::milli>(when - now()).count() / speed;
}

void WatchClock::sleepUntil(TimePoint when) {
    // At speed 4, 100 ms ahead is 25 real ms.
    const double left = realMillisecondsUntil(when);
    // Rounded up, so that the frame it waits for is due when it wakes.
    emscripten_sleep(left > 0 ? static_cast<unsigned>(left) + 1 : 0);
}
