#pragma once

#include "engine/events/Event.h"

namespace engine {

// One key press. Printable keys arrive as their character code: 32 the space bar, 49 the key 1.
class EventKeyboard : public Event {
public:
    explicit EventKeyboard(int key) : key(key) { setType(KEYBOARD_EVENT); }
    int getKey() const { return key; }

private:
    int key;
};

} // namespace engine
