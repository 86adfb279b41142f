#pragma once

#include "engine/input/Keyboard.h"

namespace engine {

// Keys from the terminal that CursesDisplay has opened; readKey never waits, waitForKey polls
// the terminal until a key, a signal or the deadline on the steady clock.
class CursesKeyboard : public Keyboard {
public:
    int readKey() override;
    bool waitForKey(TimePoint deadline) override;
};

} // namespace engine
