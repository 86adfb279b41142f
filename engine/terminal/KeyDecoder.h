#pragma once

#include <chrono>
#include <deque>
#include <optional>

namespace engine {

// Turns the bytes a terminal sends into keys (Keyboard's codes). An escape sequence is taken
// whole, also when its bytes arrive apart; one the game does not know (Alt with a key, a
// modified key without a name, anything unfamiliar, a sequence too long to be a key) is dropped
// whole, so no part of it reaches the game as a key. A lone Esc is Esc once no further byte came
// within the delay; Esc pressed twice is two Escs.
class KeyDecoder {
public:
    using Clock = std::chrono::steady_clock;

    explicit KeyDecoder(std::chrono::milliseconds escapeDelay) : escapeDelay(escapeDelay) {}

    void feed(unsigned char byte, Clock::time_point now);
    // The next whole key, or Keyboard::NO_KEY when none is complete yet.
    int next(Clock::time_point now);
    // When next() can give a key (or drop a sequence) without a further byte: at once when one
    // is complete, when the escape delay runs out for a sequence begun, never when none waits.
    std::optional<Clock::time_point> keyDueAt() const;
    // No more bytes will come: what waits is taken as it stands.
    void finish();
    size_t size() const { return bytes.size(); }
    void clear() {
        bytes.clear();
        skippingRest = false;
    }

    // ESCDELAY (milliseconds) when set to a number, held to 0 ... 10000; else a delay that
    // keeps a split sequence on a slow link whole.
    static std::chrono::milliseconds escapeDelayFromEnvironment();

private:
    enum class Parse { Key, Dropped, TooLong, Incomplete };
    // Parses the escape sequence at the front; on Key or Dropped, `length` bytes are used.
    Parse parseEscape(size_t& length, int& key) const;

    std::chrono::milliseconds escapeDelay;
    std::deque<unsigned char> bytes;
    Clock::time_point lastByte{};
    bool finished = false;
    // The front of an over-long sequence was dropped; its rest is dropped as it comes.
    bool skippingRest = false;
};

} // namespace engine
