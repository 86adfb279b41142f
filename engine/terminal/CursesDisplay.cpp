#include "engine/terminal/CursesDisplay.h"

#include "engine/terminal/Signals.h"
#include "engine/terminal/TerminalColor.h"

#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace engine {

namespace {

CursesDisplay* activeDisplay = nullptr;

void giveTerminalBackAtExit() {
    if (activeDisplay != nullptr) {
        activeDisplay->close();
    }
}

std::string capability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return {};
    }
    return value;
}

} // namespace

CursesDisplay::CursesDisplay(int width, int height)
    : width(width), height(height), shown(width, height) {}

CursesDisplay::~CursesDisplay() {
    close();
}

bool CursesDisplay::checkTerminal(std::string& escapes) {
    if (isatty(STDIN_FILENO) == 0) {
        setError("standard input is not a terminal");
        return false;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        setError("standard output is not a terminal");
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        setError("TERM is not set, so the terminal cannot be driven");
        return false;
    }
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        setError(std::string("the terminal type '") + term + "' is not known here");
        return false;
    }
    const bool canPlaceCursor = !capability("cup").empty();
    escapes = capability("sgr0") + capability("cnorm") + capability("rmcup");
    del_curterm(cur_term);
    if (!canPlaceCursor) {
        setError(std::string("the terminal type '") + term + "' cannot place the cursor");
        return false;
    }
    return true;
}

int CursesDisplay::open() {
    if (session != nullptr) {
        return 0;
    }
    std::string escapes;
    if (!checkTerminal(escapes)) {
        return -1;
    }
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);

    // Our handlers go first, so curses keeps its hands off these signals.
    Signals::install();
    session = newterm(nullptr, stdout, stdin);
    if (session == nullptr) {
        Signals::uninstall();
        setError("the terminal could not be set up");
        return -1;
    }
    Signals::setEmergencyRestore(saved, escapes);

    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    leaveok(stdscr, TRUE);
    set_escdelay(0);
    curs_set(0);
    colors = has_colors();
    if (colors) {
        start_color();
        use_default_colors();
        for (short color = 0; color < 8; ++color) {
            const TerminalColor shown = terminalColorFor(color, COLORS);
            init_pair(static_cast<short>(color + 1), shown.foreground, -1);
            colorAttributes[color] =
                static_cast<unsigned>(COLOR_PAIR(color + 1) | (shown.bold ? A_BOLD : A_NORMAL));
        }
    }

    static bool hooked = false;
    if (!hooked) {
        std::atexit(giveTerminalBackAtExit);
        hooked = true;
    }
    activeDisplay = this;
    redrawAll = true;
    sizeLineShown = false;
    return 0;
}

void CursesDisplay::close() {
    if (session == nullptr) {
        return;
    }
    curs_set(1);
    endwin();
    delscreen(session);
    session = nullptr;
    if (activeDisplay == this) {
        activeDisplay = nullptr;
    }
    Signals::uninstall();
    std::fflush(stdout);
}

bool CursesDisplay::isLargeEnough() const {
    return session == nullptr || (COLS >= width && LINES >= height);
}

void CursesDisplay::showSizeLine() {
    if (sizeLineShown) {
        return;
    }
    erase();
    char line[160];
    std::snprintf(line, sizeof line, "Please enlarge the window to %d x %d (it is %d x %d).", width,
                  height, COLS, LINES);
    mvaddstr(0, 0, line);
    refresh();
    sizeLineShown = true;
    redrawAll = true;
}

void CursesDisplay::present(const Canvas& frame) {
    if (session == nullptr) {
        return;
    }
    if (!isLargeEnough()) {
        showSizeLine();
        return;
    }
    sizeLineShown = false;
    if (!redrawAll && frame == shown) {
        return;
    }
    if (redrawAll) {
        erase();
    }
    const int left = (COLS - width) / 2;
    const int top = (LINES - height) / 2;
    bool changed = redrawAll;
    for (int y = 0; y < height; ++y) {
        if (!redrawAll && frame.sameRow(shown, y)) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Cell& cell = frame.at(x, y);
            if (!redrawAll && cell == shown.at(x, y)) {
                continue;
            }
            attr_t attributes = colors ? colorAttributes[cell.color & 7] : A_NORMAL;
            mvaddch(top + y, left + x,
                    static_cast<chtype>(static_cast<unsigned char>(cell.ch)) | attributes);
            changed = true;
        }
    }
    shown = frame;
    redrawAll = false;
    if (changed) {
        refresh();
    }
}

void CursesDisplay::onResize() {
    redrawAll = true;
    sizeLineShown = false;
    if (session != nullptr) {
        clearok(curscr, TRUE);
    }
}

void CursesDisplay::suspend() {
    if (session == nullptr) {
        return;
    }
    curs_set(1);
    endwin();
    std::fflush(stdout);
}

void CursesDisplay::resume() {
    if (session == nullptr) {
        return;
    }
    reset_prog_mode();
    curs_set(0);
    onResize();
}

} // namespace engine
