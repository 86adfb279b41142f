#pragma once

#include <chrono>
#include <cstdio>

// A one-line progress bar on a terminal, shown only once a run has taken longer than a
// second and only when the stream is a terminal; cleared again at the end.
class ProgressBar {
public:
    explicit ProgressBar(std::FILE* stream);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(long done, long total);
    void finish();

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* stream;
    bool terminal;
    bool shown = false;
    Clock::time_point started;
    Clock::time_point lastDrawn;
};
