#pragma once

#include "engine/events/Event.h"

namespace engine {

// Sent to every world object once per frame.
class EventStep : public Event {
public:
    explicit EventStep(long stepCount = 0) : stepCount(stepCount) { setType(STEP_EVENT); }
    long getStepCount() const { return stepCount; }

private:
    long stepCount;
};

} // namespace engine
