#pragma once

#include <string>
#include <termios.h>

namespace engine {

// The process's signals while the terminal is ours.
//
// Every signal whose default action ends the process is caught. Those that come from outside
// (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, ...), Ctrl-Z, SIGCONT and SIGWINCH are
// only noted here; the frame loop acts on them between frames, where the terminal can be
// given back safely. A crash signal (SIGSEGV, SIGABRT, ...) gives the terminal back at once,
// with async-signal-safe calls only, and then ends the process as the signal would.
// A signal the process was started ignoring stays ignored. The dispositions replaced are
// put back by uninstall(); the signals blocked in the inherited mask are unblocked.
class Signals {
public:
    static void install();
    static void uninstall();

    // What the crash handler writes and restores; saved while the terminal is still sane.
    static void setEmergencyRestore(const termios& saved, const std::string& escapes);

    // A pending signal that ends the game, or 0; clears it.
    static int takeTermination();
    static bool takeSuspend();
    static bool takeContinued();
    static bool takeResize();
    // Any of the above noted and not yet taken (a resize included).
    static bool anyPending();

    // Stops the process as Ctrl-Z would and returns once it is continued.
    static void stopProcess();
    // Ends the process by the signal itself (status 128 + signal), without a core file,
    // after the terminal has been given back.
    [[noreturn]] static void endWith(int signal);
};

} // namespace engine
