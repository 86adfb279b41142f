#pragma once

#include "engine/input/Keyboard.h"
#include "engine/terminal/KeyDecoder.h"

#include <cstddef>

namespace engine {

// Keys from the terminal that CursesDisplay has opened. readKey never waits; waitForKey polls
// the terminal until a key, a signal or the deadline on the steady clock. The bytes are read
// from standard input and decoded here (see KeyDecoder), with the player's ESCDELAY.
// When the terminal is gone (end of input, a read error) it gives END_OF_INPUT from then on.
class TerminalKeyboard : public Keyboard {
public:
    TerminalKeyboard();

    int open() override;
    int readKey() override;
    bool waitForKey(TimePoint deadline) override;

private:
    // Reads what is waiting, without blocking; false once input has ended.
    bool readPending();

    static constexpr size_t BACKLOG = 256;

    KeyDecoder decoder;
    bool ended = false;
};

} // namespace engine
