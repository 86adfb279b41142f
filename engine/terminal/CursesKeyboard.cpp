#include "engine/terminal/CursesKeyboard.h"

#include "engine/terminal/Signals.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace engine {

CursesKeyboard::CursesKeyboard() : decoder(KeyDecoder::escapeDelayFromEnvironment()) {}

int CursesKeyboard::open() {
    decoder.clear();
    ended = false;
    return 0;
}

bool CursesKeyboard::readPending() {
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

int CursesKeyboard::readKey() {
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

} // namespace engine
