#include "engine/terminal/CursesKeyboard.h"

#include <curses.h>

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

} // namespace engine
