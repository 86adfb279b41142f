#include "engine/terminal/Signals.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

volatile std::sig_atomic_t terminationSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
bool installed = false;

termios savedTermios{};
volatile std::sig_atomic_t haveSavedTermios = 0;
char emergencyEscapes[512] = {};
volatile std::sig_atomic_t emergencyLength = 0;

// What each signal did before install(); put back by uninstall() and by the crash handler.
struct sigaction previous[NSIG];
bool replaced[NSIG] = {};

// Default action: end the process. Noted, and acted on between frames.
const int ending[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                      SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// Default action: end the process, raised by the process's own fault: handled at once.
const int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Noted for the frame loop; their default action does not end the process.
const int others[] = {SIGTSTP, SIGCONT, SIGWINCH};

std::vector<int> endingSignals() {
    std::vector<int> signals(std::begin(ending), std::end(ending));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
    return signals;
}

void noteSignal(int signal) {
    if (signal == SIGTSTP) {
        suspendRequested = 1;
    } else if (signal == SIGCONT) {
        continued = 1;
    } else if (signal == SIGWINCH) {
        resized = 1;
    } else {
        terminationSignal = signal;
    }
}

void crashSignal(int signal) {
    if (emergencyLength > 0) {
        ssize_t ignored = write(STDOUT_FILENO, emergencyEscapes, emergencyLength);
        (void)ignored;
    }
    if (haveSavedTermios != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    // Hand the signal on to what was there before us (the default: end the process).
    struct sigaction before = previous[signal];
    if (before.sa_handler == SIG_IGN) {
        before.sa_handler = SIG_DFL;
    }
    sigaction(signal, &before, nullptr);
    raise(signal);
}

void take(int signal, void (*handler)(int), int flags, bool keepIgnored) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction before {};
    if (sigaction(signal, &action, &before) != 0) {
        return;
    }
    if (keepIgnored && before.sa_handler == SIG_IGN) {
        sigaction(signal, &before, nullptr);
        return;
    }
    previous[signal] = before;
    replaced[signal] = true;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void Signals::install() {
    if (installed) {
        return;
    }
    // No SA_RESTART: the frame loop's sleep must wake up at once.
    for (int signal : endingSignals()) {
        take(signal, noteSignal, 0, true);
    }
    for (int signal : others) {
        take(signal, noteSignal, 0, signal == SIGTSTP);
    }
    for (int signal : crashes) {
        take(signal, crashSignal, SA_RESETHAND | SA_NODEFER, false);
    }
    // A launcher may have blocked some (SIGHUP, say): then the game would never hear them.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    installed = true;
}

void Signals::uninstall() {
    if (!installed) {
        return;
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        if (replaced[signal]) {
            sigaction(signal, &previous[signal], nullptr);
            replaced[signal] = false;
        }
    }
    installed = false;
    haveSavedTermios = 0;
    emergencyLength = 0;
}

void Signals::setEmergencyRestore(const termios& saved, const std::string& escapes) {
    emergencyLength = 0;
    savedTermios = saved;
    haveSavedTermios = 1;
    const size_t length = std::min(escapes.size(), sizeof(emergencyEscapes));
    std::memcpy(emergencyEscapes, escapes.data(), length);
    emergencyLength = static_cast<std::sig_atomic_t>(length);
}

int Signals::takeTermination() {
    int signal = terminationSignal;
    terminationSignal = 0;
    return signal;
}

bool Signals::takeSuspend() {
    bool requested = suspendRequested != 0;
    suspendRequested = 0;
    return requested;
}

bool Signals::takeContinued() {
    bool wasContinued = continued != 0;
    continued = 0;
    return wasContinued;
}

bool Signals::takeResize() {
    bool wasResized = resized != 0;
    resized = 0;
    return wasResized;
}

bool Signals::anyPending() {
    return terminationSignal != 0 || suspendRequested != 0 || continued != 0 || resized != 0;
}

void Signals::stopProcess() {
    setHandler(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Running again.
    setHandler(SIGTSTP, noteSignal);
    continued = 0;
}

void Signals::endWith(int signal) {
    // Ctrl-\ asks to stop, not for a core file in the player's folder.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    setHandler(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

} // namespace engine
