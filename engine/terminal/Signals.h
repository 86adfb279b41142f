#pragma once

#include <string>
#include <termios.h>

namespace engine {

// The process's signals while the terminal is ours. Ctrl-C, SIGTERM and SIGHUP, Ctrl-Z and
// SIGCONT are only noted here; the frame loop acts on them between frames, where the
// terminal can be given back safely. A crash signal gives the terminal back at once, with
// async-signal-safe calls only, and then ends the process as the signal would.
class Signals {
public:
    static void install();
    static void uninstall();

    // What the crash handler writes and restores; saved while the terminal is still sane.
    static void setEmergencyRestore(const termios& saved, const std::string& escapes);

    // A pending SIGINT, SIGTERM or SIGHUP, or 0; clears it.
    static int takeTermination();
    static bool takeSuspend();
    static bool takeContinued();
    static bool anyPending();

    // Stops the process as Ctrl-Z would and returns once it is continued.
    static void stopProcess();
    // Ends the process as the signal does, after the terminal has been given back:
    // Ctrl-C with status 130, the others by the signal itself.
    [[noreturn]] static void endWith(int signal);
};

} // namespace engine
