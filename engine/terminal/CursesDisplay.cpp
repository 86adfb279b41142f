#include "engine/terminal/CursesDisplay.h"

#include "engine/core/PrintableText.h"
#include "engine/terminal/Signals.h"
#include "engine/terminal/TerminalColor.h"

#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <sys/ioctl.h>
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

// A terminfo string, without its padding ("$<50>"): written as it is, not through tputs.
std::string capability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return {};
    }
    std::string text = value;
    for (size_t start = text.find("$<"); start != std::string::npos; start = text.find("$<")) {
        const size_t end = text.find('>', start);
        if (end == std::string::npos) {
            break;
        }
        text.erase(start, end - start + 1);
    }
    return text;
}

void writeOut(const std::string& escapes) {
    if (!escapes.empty()) {
        std::fwrite(escapes.data(), 1, escapes.size(), stdout);
    }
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
        setError("the terminal type '" + printableText(term) + "' is not known here");
        return false;
    }
    const bool canPlaceCursor = !capability("cup").empty();
    // Without an alternate screen the last frame would stay under the shell's prompt.
    alternateScreen = !capability("smcup").empty();
    clearAtExit = alternateScreen ? std::string() : capability("clear");
    escapes = capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup") +
              clearAtExit;
    del_curterm(cur_term);
    if (!canPlaceCursor) {
        setError("the terminal type '" + printableText(term) + "' cannot place the cursor");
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

    // Our handlers go first, so curses keeps its hands off these signals (SIGWINCH too), and
    // a crash gives the terminal back from the moment it is first touched.
    Signals::install();
    Signals::setEmergencyRestore(saved, escapes);
    // The size comes from the terminal itself: LINES and COLUMNS would hold it fixed.
    use_env(FALSE);
    use_tioctl(TRUE);
    session = newterm(nullptr, stdout, stdin);
    if (session == nullptr) {
        Signals::uninstall();
        setError("the terminal could not be set up");
        return -1;
    }

    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // Keys are read and decoded by TerminalKeyboard; curses never reads input, and must not
    // hold back output while keys are waiting.
    keypad(stdscr, FALSE);
    typeahead(-1);
    turnOffFlowControl();
    // Where the cursor cannot be hidden, it is parked in the top-right corner after each
    // update (the progress bar leaves that cell empty).
    cursorHidden = curs_set(0) != ERR;
    leaveok(stdscr, cursorHidden ? TRUE : FALSE);
    colors = has_colors();
    if (colors) {
        start_color();
        // The terminal's own colours where it has them (white is its own text colour, so it
        // reads on light backgrounds too); otherwise white on black.
        const bool defaults = use_default_colors() == OK;
        const short background = defaults ? -1 : COLOR_BLACK;
        for (short color = 0; color < 8; ++color) {
            const TerminalColor shown = terminalColorFor(color, COLORS);
            const short foreground =
                shown.foreground == -1 && !defaults ? COLOR_WHITE : shown.foreground;
            init_pair(static_cast<short>(color + 1), foreground, background);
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
    writeOut(clearAtExit);
    std::fflush(stdout);
    // Keys the game did not take are not the shell's.
    tcflush(STDIN_FILENO, TCIFLUSH);
    delscreen(session);
    session = nullptr;
    if (activeDisplay == this) {
        activeDisplay = nullptr;
    }
    Signals::uninstall();
    std::fflush(stdout);
}

int CursesDisplay::getWindowRows() const {
    return session == nullptr ? height : LINES;
}

bool CursesDisplay::isLargeEnough() const {
    return session == nullptr || (COLS >= width && LINES >= getSmallestRows());
}

void CursesDisplay::showSizeLine() {
    if (sizeLineShown && questionShown == getSizeScreenQuestion()) {
        return;
    }
    erase();
    questionShown = getSizeScreenQuestion();
    // The question goes under the size line, where a window of two rows still shows it.
    const std::vector<std::string> rows = sizeScreenRows(COLS, LINES);
    for (size_t y = 0; y < rows.size(); ++y) {
        mvaddstr(static_cast<int>(y), 0, rows[y].c_str());
    }
    parkCursor();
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
    if (frame.getHeight() != shown.getHeight()) {
        redrawAll = true;
    }
    if (!redrawAll && frame == shown) {
        return;
    }
    if (redrawAll) {
        erase();
    }
    const int left = (COLS - width) / 2;
    const int top = (LINES - frame.getHeight()) / 2;
    bool changed = redrawAll;
    for (int y = 0; y < frame.getHeight(); ++y) {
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
        parkCursor();
        refresh();
    }
}

void CursesDisplay::parkCursor() {
    if (!cursorHidden) {
        move(0, COLS - 1);
    }
}

void CursesDisplay::turnOffFlowControl() {
    // Ctrl-S would stop the game's output, and with it the game; Ctrl-Q is a key like others.
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
}

void CursesDisplay::takeTerminalSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS)) {
        resizeterm(size.ws_row, size.ws_col);
    }
}

void CursesDisplay::onResize() {
    redrawAll = true;
    sizeLineShown = false;
    if (session != nullptr) {
        takeTerminalSize();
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
    if (cursorHidden) {
        curs_set(0);
    }
    onResize();
}

} // namespace engine
