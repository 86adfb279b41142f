#pragma once

#include "engine/core/SteadyClock.h"

namespace engine {

// The steady clock (performance.now() in the browser) whose wait gives control back to the
// browser: a sleep of the frame loop's own (the wait that keeps a storm of keys to the grid's
// pace) must not hold the page's only thread.
class WebClock : public SteadyClock {
public:
    void sleepUntil(TimePoint when) override;
};

} // namespace engine
