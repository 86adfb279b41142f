#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// Announces a new value for the views tagged with `tag`; with `delta` the value is added.
class EventView : public Event {
public:
    EventView(std::string tag, int value, bool delta)
        : tag(std::move(tag)), value(value), delta(delta) {
        setType(VIEW_EVENT);
    }
    const std::string& getTag() const { return tag; }
    int getValue() const { return value; }
    bool getDelta() const { return delta; }

private:
    std::string tag;
    int value;
    bool delta;
};

} // namespace engine
