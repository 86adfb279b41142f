#include "engine/terminal/Signals.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace engine {

namespace {

volatile std::sig_atomic_t terminationSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t continued = 0;
bool installed = false;

termios savedTermios{};
bool haveSavedTermios = false;
char emergencyEscapes[256] = {};
size_t emergencyLength = 0;

const int noted[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
const int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void noteSignal(int signal) {
    if (signal == SIGTSTP) {
        suspendRequested = 1;
    } else if (signal == SIGCONT) {
        continued = 1;
    } else {
        terminationSignal = signal;
    }
}

void crashSignal(int signal) {
    if (emergencyLength > 0) {
        ssize_t ignored = write(STDOUT_FILENO, emergencyEscapes, emergencyLength);
        (void)ignored;
    }
    if (haveSavedTermios) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    }
    // The handler was installed with SA_RESETHAND: raising again ends the process.
    raise(signal);
}

void setHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

} // namespace

void Signals::install() {
    for (int signal : noted) {
        // No SA_RESTART: the frame loop's sleep must wake up at once.
        setHandler(signal, noteSignal, 0);
    }
    for (int signal : crashes) {
        setHandler(signal, crashSignal, SA_RESETHAND | SA_NODEFER);
    }
    installed = true;
}

void Signals::uninstall() {
    if (!installed) {
        return;
    }
    for (int signal : noted) {
        setHandler(signal, SIG_DFL, 0);
    }
    for (int signal : crashes) {
        setHandler(signal, SIG_DFL, 0);
    }
    installed = false;
    haveSavedTermios = false;
    emergencyLength = 0;
}

void Signals::setEmergencyRestore(const termios& saved, const std::string& escapes) {
    savedTermios = saved;
    haveSavedTermios = true;
    emergencyLength = std::min(escapes.size(), sizeof(emergencyEscapes));
    std::memcpy(emergencyEscapes, escapes.data(), emergencyLength);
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

bool Signals::anyPending() {
    return terminationSignal != 0 || suspendRequested != 0 || continued != 0;
}

void Signals::stopProcess() {
    setHandler(SIGTSTP, SIG_DFL, 0);
    raise(SIGTSTP);
    // Running again.
    setHandler(SIGTSTP, noteSignal, 0);
    continued = 0;
}

void Signals::endWith(int signal) {
    if (signal == SIGINT) {
        std::exit(130);
    }
    setHandler(signal, SIG_DFL, 0);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

} // namespace engine
