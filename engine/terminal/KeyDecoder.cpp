#include "engine/terminal/KeyDecoder.h"

#include "engine/input/Keyboard.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

constexpr unsigned char ESC = 27;
// Longer than any sequence a terminal sends for a key; a longer one is taken as garbage.
constexpr size_t LONGEST_SEQUENCE = 32;
// Long enough for the bytes of one key split over a slow link (10-40 ms apart).
constexpr std::chrono::milliseconds DEFAULT_ESCAPE_DELAY{50};
// A player's ESCDELAY is held to this range: beyond it a lone Esc would seem not to act.
constexpr long LONGEST_ESCAPE_DELAY_MS = 10000;
// Larger than any parameter a key is sent with; a larger one stays here, so it never overflows.
constexpr int PARAMETER_CEILING = 100000;

bool isParameter(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3f;
}

bool isFinal(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}

// CSI number ~ (vt220 style): Home, Insert, Delete, End, Page Up/Down, F1-F12.
int tildeKey(int number) {
    switch (number) {
    case 1:
    case 7:
        return Keyboard::HOME;
    case 2:
        return Keyboard::INSERT;
    case 3:
        return Keyboard::DELETE;
    case 4:
    case 8:
        return Keyboard::END;
    case 5:
        return Keyboard::PAGE_UP;
    case 6:
        return Keyboard::PAGE_DOWN;
    default:
        break;
    }
    if (number >= 11 && number <= 15) {
        return Keyboard::functionKey(number - 10);
    }
    if (number >= 17 && number <= 21) {
        return Keyboard::functionKey(number - 11);
    }
    if (number == 23 || number == 24) {
        return Keyboard::functionKey(number - 12);
    }
    return Keyboard::NO_KEY;
}

// The final letter shared by CSI and SS3: cursor keys, Home, End, F1-F4.
int letterKey(unsigned char final) {
    switch (final) {
    case 'A':
        return Keyboard::UP;
    case 'B':
        return Keyboard::DOWN;
    case 'C':
        return Keyboard::RIGHT;
    case 'D':
        return Keyboard::LEFT;
    case 'H':
        return Keyboard::HOME;
    case 'F':
        return Keyboard::END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return Keyboard::functionKey(final - 'P' + 1);
    default:
        return Keyboard::NO_KEY;
    }
}

// SS3 letters of the keypad in application mode: they are the keys printed on it.
int keypadKey(unsigned char final) {
    if (final >= 'p' && final <= 'y') {
        return '0' + (final - 'p');
    }
    switch (final) {
    case 'M':
        return '\n';
    case 'j':
        return '*';
    case 'k':
        return '+';
    case 'l':
        return ',';
    case 'm':
        return '-';
    case 'n':
        return '.';
    case 'o':
        return '/';
    case 'X':
        return '=';
    default:
        return letterKey(final);
    }
}

} // namespace

std::chrono::milliseconds KeyDecoder::escapeDelayFromEnvironment() {
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || *value == '\0') {
        return DEFAULT_ESCAPE_DELAY;
    }
    char* end = nullptr;
    errno = 0;
    const long milliseconds = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || (errno != 0 && errno != ERANGE)) {
        return DEFAULT_ESCAPE_DELAY;
    }
    // Out of range (ERANGE gives LONG_MIN or LONG_MAX) is the nearest bound.
    return std::chrono::milliseconds(std::clamp(milliseconds, 0L, LONGEST_ESCAPE_DELAY_MS));
}

void KeyDecoder::feed(unsigned char byte, Clock::time_point now) {
    if (skippingRest && now - lastByte > escapeDelay) {
        skippingRest = false;
    }
    lastByte = now;
    if (skippingRest) {
        // The rest of an over-long sequence: its parameters and its final byte.
        if (isParameter(byte)) {
            return;
        }
        skippingRest = false;
        if (isFinal(byte)) {
            return;
        }
    }
    bytes.push_back(byte);
}

void KeyDecoder::finish() {
    finished = true;
}

KeyDecoder::Parse KeyDecoder::parseEscape(size_t& length, int& key) const {
    // bytes[0] is ESC. Skip the Alt prefix of an Alt-modified sequence (ESC ESC [ A).
    size_t start =
        bytes.size() > 2 && bytes[1] == ESC && (bytes[2] == '[' || bytes[2] == 'O') ? 1 : 0;
    if (bytes.size() < start + 2 || (bytes.size() == 2 && bytes[1] == ESC)) {
        return Parse::Incomplete;
    }
    const unsigned char introducer = bytes[start + 1];
    if (introducer == ESC) {
        // Esc pressed twice: the first is a key of its own.
        length = 1;
        key = Keyboard::ESCAPE;
        return Parse::Key;
    }
    if (introducer != '[' && introducer != 'O') {
        // Alt with a key: nothing the game knows.
        length = start + 2;
        return Parse::Dropped;
    }
    size_t at = start + 2;
    if (introducer == '[' && at < bytes.size() && bytes[at] == '[') {
        // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
        if (at + 1 >= bytes.size()) {
            return Parse::Incomplete;
        }
        length = at + 2;
        const unsigned char letter = bytes[at + 1];
        key = letter >= 'A' && letter <= 'E' ? Keyboard::functionKey(letter - 'A' + 1)
                                             : Keyboard::NO_KEY;
        return key != Keyboard::NO_KEY && start == 0 ? Parse::Key : Parse::Dropped;
    }
    int number = 0;
    bool privateMarker = at < bytes.size() && bytes[at] >= 0x3c && bytes[at] <= 0x3f;
    bool firstParameter = true;
    for (; at < bytes.size(); ++at) {
        const unsigned char byte = bytes[at];
        if (isFinal(byte)) {
            length = at + 1;
            if (privateMarker || start != 0) {
                return Parse::Dropped;
            }
            if (introducer == 'O') {
                key = keypadKey(byte);
            } else if (byte == '~') {
                key = tildeKey(number);
            } else {
                key = letterKey(byte);
            }
            return key == Keyboard::NO_KEY ? Parse::Dropped : Parse::Key;
        }
        if (!isParameter(byte)) {
            // Broken off: drop what came, and read on from this byte.
            length = at;
            return Parse::Dropped;
        }
        if (at - start >= LONGEST_SEQUENCE) {
            // Garbage: dropped whole, up to its final byte, also the part still to come.
            while (at < bytes.size() && isParameter(bytes[at])) {
                ++at;
            }
            if (at == bytes.size()) {
                length = at;
                return Parse::TooLong;
            }
            length = isFinal(bytes[at]) ? at + 1 : at;
            return Parse::Dropped;
        }
        if (byte >= '0' && byte <= '9' && firstParameter) {
            number = std::min(number * 10 + (byte - '0'), PARAMETER_CEILING);
        } else {
            firstParameter = false;
        }
    }
    return Parse::Incomplete;
}

int KeyDecoder::next(Clock::time_point now) {
    while (!bytes.empty()) {
        if (bytes.front() != ESC) {
            const int key = bytes.front();
            bytes.pop_front();
            return key == '\r' ? '\n' : key;
        }
        size_t length = 0;
        int key = Keyboard::NO_KEY;
        switch (parseEscape(length, key)) {
        case Parse::Key:
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(length));
            return key;
        case Parse::Dropped:
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(length));
            continue;
        case Parse::TooLong:
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(length));
            skippingRest = true;
            continue;
        case Parse::Incomplete:
            if (!finished && now - lastByte < escapeDelay) {
                return Keyboard::NO_KEY;
            }
            // Nothing more came in time: a lone Esc is Esc (so is the first of two), a
            // sequence cut short is dropped.
            if (bytes.size() <= 2 && bytes.back() == ESC) {
                bytes.pop_front();
                return Keyboard::ESCAPE;
            }
            bytes.clear();
            break;
        }
    }
    return Keyboard::NO_KEY;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::keyDueAt() const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    size_t length = 0;
    int key = Keyboard::NO_KEY;
    if (bytes.front() != ESC || finished || parseEscape(length, key) != Parse::Incomplete) {
        return Clock::time_point::min();
    }
    return lastByte + escapeDelay;
}

} // namespace engine
