#pragma once

#include "engine/input/Keyboard.h"

namespace engine {

// Keys from the terminal that CursesDisplay has opened; never waits.
class CursesKeyboard : public Keyboard {
public:
    int readKey() override;
};

} // namespace engine
