/*
 * Builds the seed, key and signal lines of a game's log and reads seed, key and frame-count lines
 * back. Each reader matches the line's opening words, then passes the digits to one strict parser,
 * so a sign or space inside a number makes the line malformed. Nothing is kept between calls.
 */
#include "engine/core/ReplayLines.h"

#include <cstring>
#include <limits>

namespace engine {

namespace {

// The readers' words; the writers print the same words from their formats.
constexpr std::string_view KEY_PREFIX = "Key ";
constexpr std::string_view FRAME_INFIX = " at frame ";
constexpr std::string_view SIGNAL_PREFIX = "Stopped by signal ";
constexpr std::string_view FIRST_FRAME_PREFIX = "First frame shown ";
constexpr std::string_view FRAMES_PREFIX = "Frames: ";
// More digits than any number these lines may hold.
constexpr size_t SEED_DIGITS = 10;
constexpr size_t KEY_CODE_DIGITS = 5;
constexpr size_t FRAME_DIGITS = 12;

bool opensWith(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix compares unequal, since substr stops at the end.
    return text.substr(0, prefix.size()) == prefix;
}

// A whole decimal number of at most `digits` digits, nothing else.
bool wholeNumber(std::string_view text, size_t digits, long long& value) {
    // The digit limit keeps the sum below from overflowing: callers allow at most 12 digits.
    if (text.empty() || text.size() > digits) {
        return false;
    }
    value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        value = value * 10 + (ch - '0');
    }
    return true;
}

} // namespace

std::string ReplayLines::seedLine(unsigned seed) {
    return std::string(SEED_PREFIX) + std::to_string(seed);
}

std::string ReplayLines::keyLine(int code, long frame) {
    return std::string(KEY_PREFIX) + std::to_string(code) + std::string(FRAME_INFIX) +
           std::to_string(frame);
}

std::string ReplayLines::signalLine(int signal) {
    return std::string(SIGNAL_PREFIX) + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

bool ReplayLines::readSeed(std::string_view line, unsigned& seed) {
    long long value = 0;
    // Ten digits can still be too large: 4294967296 parses but is refused, and seed stays
    // untouched.
    if (!opensWith(line, SEED_PREFIX) ||
        !wholeNumber(line.substr(SEED_PREFIX.size()), SEED_DIGITS, value) ||
        value > std::numeric_limits<unsigned>::max()) {
        return false;
    }
    seed = static_cast<unsigned>(value);
    return true;
}

bool ReplayLines::readKey(std::string_view line, long long& code, long long& frame) {
    if (!isKeyLine(line)) {
        return false;
    }
    const std::string_view rest = line.substr(KEY_PREFIX.size());
    // In "Key 32 at frame 1017" the infix is found at 2 in rest, giving 32 and 1017. A malformed
    // frame returns false with code already written.
    const size_t infix = rest.find(FRAME_INFIX);
    return infix != std::string_view::npos &&
           wholeNumber(rest.substr(0, infix), KEY_CODE_DIGITS, code) &&
           wholeNumber(rest.substr(infix + FRAME_INFIX.size()), FRAME_DIGITS, frame);
}

bool ReplayLines::readFrameCount(std::string_view line, long long& frames) {
    if (!opensWith(line, FRAMES_PREFIX)) {
        return false;
    }
    const std::string_view rest = line.substr(FRAMES_PREFIX.size());
    // Without a comma, find gives npos and the whole rest must be the number.
    return wholeNumber(rest.substr(0, rest.find(',')), FRAME_DIGITS, frames);
}

bool ReplayLines::isKeyLine(std::string_view line) {
    return opensWith(line, KEY_PREFIX);
}

bool ReplayLines::isTimingLine(std::string_view line) {
    return opensWith(line, FIRST_FRAME_PREFIX) || opensWith(line, FRAMES_PREFIX);
}

bool ReplayLines::isEndingLine(std::string_view line) {
    // The shutdown line must match whole; a signal line varies after its prefix.
    return line == SHUTDOWN_LINE || opensWith(line, SIGNAL_PREFIX);
}

} // namespace engine
