#include "engine/terminal/CursesKeyboard.h"

#include "engine/terminal/Signals.h"

#include <chrono>
#include <csignal>
#include <curses.h>
#include <poll.h>
#include <unistd.h>

namespace engine {

int CursesKeyboard::readKey() {
    if (stdscr == nullptr) {
        return NO_KEY;
    }
    int key = getch();
    switch (key) {
    case ERR:
        return NO_KEY;
    case KEY_RESIZE:
        return RESIZE;
    case KEY_ENTER:
    case '\r':
        return '\n';
    default:
        return key;
    }
}

bool CursesKeyboard::waitForKey(TimePoint deadline) {
    // Every signal is held back from the check until the wait, which lets them in again in
    // the same step: one that arrives in between still ends the wait at once.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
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
