/*
 * Draws a single terminal line that overwrites itself, and wipes it when the run ends. Time counts
 * from construction, and the shown flag tells finish whether there is a line to wipe.
 */
#include "tools/simulator/ProgressBar.h"

#include <string>
#include <unistd.h>

namespace {
constexpr int BAR_WIDTH = 40;
}

ProgressBar::ProgressBar(std::FILE* stream)
    : stream(stream), terminal(isatty(fileno(stream)) != 0), started(Clock::now()) {}

ProgressBar::~ProgressBar() {
    finish();
}

void ProgressBar::update(long done, long total) {
    if (!terminal || total <= 0) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // Nothing is drawn in the first second, then at most every 100 ms; the last update (done equal
    // to total) skips the 100 ms wait but not the first second.
    if (now - started < std::chrono::seconds(1) ||
        (shown && now - lastDrawn < std::chrono::milliseconds(100) && done < total)) {
        return;
    }
    lastDrawn = now;
    shown = true;
    const double share = static_cast<double>(done) / static_cast<double>(total);
    // Rounded down: 250 of 1000 gives 10 of the 40 cells.
    const int filled = static_cast<int>(share * BAR_WIDTH);
    const double elapsed = std::chrono::duration<double>(now - started).count();
    // Assumes the pace so far holds: 20 of 100 walks in 4 s leaves 4 * 80 / 20 = 16 s. The test on
    // done avoids a division by zero.
    const double left =
        done > 0 ? elapsed * static_cast<double>(total - done) / static_cast<double>(done) : 0.0;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(BAR_WIDTH, '.');
    std::fprintf(stream, "\r[%s] %5.1f %%  %ld/%ld walks  %.0f s left ", bar.c_str(), 100.0 * share,
                 done, total, left);
    std::fflush(stream);
}

void ProgressBar::finish() {
    if (shown) {
        // Returns to the line's start and erases to its end. Clearing shown makes the destructor's
        // call harmless after an explicit finish.
        std::fprintf(stream, "\r\033[K");
        std::fflush(stream);
        shown = false;
    }
}
