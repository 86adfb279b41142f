#include "engine/terminal/TerminalKeyboard.h"

#include "engine/terminal/Signals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace engine {

TerminalKeyboard::TerminalKeyboard() : decoder(KeyDecoder::escapeDelayFromEnvironment()) {}

int TerminalKeyboard::open() {
    decoder.clear();
    ended = false;
    return 0;
}

bool TerminalKeyboard::readPending() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) {
        return true;
    }
    unsigned char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return true;
    }
    if (count <= 0) {
        setError(count == 0 ? std::string("end of input")
                            : std::string("read error: ") + std::strerror(errno));
        return false;
    }
    const auto now = KeyDecoder::Clock::now();
    for (ssize_t i = 0; i < count; ++i) {
        decoder.feed(buffer[i], now);
    }
    return true;
}

int TerminalKeyboard::readKey() {
    if (Signals::takeResize()) {
        return RESIZE;
    }
    // What waits in the terminal is read before a sequence begun is given up as too slow; a
    // backlog (a paste) waits in the terminal rather than here.
    if (!ended && decoder.size() < BACKLOG && !readPending()) {
        ended = true;
        decoder.finish();
    }
    const int key = decoder.next(KeyDecoder::Clock::now());
    return key == NO_KEY && ended ? END_OF_INPUT : key;
}

bool TerminalKeyboard::waitForKey(TimePoint deadline) {
    // Bytes already read may make a key without another byte: a whole one at once, a lone Esc
    // when the escape delay runs out.
    if (ended) {
        return true;
    }
    if (const auto due = decoder.keyDueAt()) {
        if (*due <= std::chrono::steady_clock::now()) {
            return true;
        }
        deadline = std::min(deadline, *due);
    }
    // Every signal is held back from the check until the wait, which lets them in again in
    // the same step: one that arrives in between still ends the wait at once.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        sigdelset(&all, crash);
    }
    sigprocmask(SIG_BLOCK, &all, &previous);
    bool early = true;
    if (!Signals::anyPending()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left > TimePoint::duration::zero()) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            timespec timeout{};
            timeout.tv_sec = static_cast<time_t>(seconds.count());
            timeout.tv_nsec = static_cast<long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
            pollfd input{STDIN_FILENO, POLLIN, 0};
            early = ppoll(&input, 1, &timeout, &previous) != 0;
        } else {
            early = false;
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return early;
}

} // namespace engine
