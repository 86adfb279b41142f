#pragma once

#include "engine/input/Keyboard.h"

namespace engine {

// Keys from the page's key events, with the terminal's codes (digits, space, letters, Esc and
// the named keys); a change of the window's size comes as RESIZE. Waiting hands control back
// to the browser until a key or the deadline, which is on the steady clock (the frame loop's
// own clock in the browser).
class WebKeyboard : public Keyboard {
public:
    int readKey() override;
    bool waitForKey(TimePoint deadline) override;
};

} // namespace engine
