// Preloaded into the game by the e2e tests (LD_PRELOAD): time() returns DUNGEON_FIXED_TIME, so
// the game seeds its dice with a number the test chose. Without the variable, the real clock.
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

extern "C" time_t time(time_t* out) noexcept {
    const char* fixed = std::getenv("DUNGEON_FIXED_TIME");
    time_t now;
    if (fixed != nullptr && *fixed != '\0') {
        now = static_cast<time_t>(std::strtoll(fixed, nullptr, 10));
    } else {
        timeval clock{};
        gettimeofday(&clock, nullptr);
        now = clock.tv_sec;
    }
    if (out != nullptr) {
        *out = now;
    }
    return now;
}
