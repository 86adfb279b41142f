#pragma once

#include "engine/core/Clock.h"

// The frame loop's clock while a game is watched from a link: the browser's steady clock, run
// faster or held still as the watcher asks. Its sleeps give control back to the browser.
class WatchClock : public engine::Clock {
public:
    WatchClock();
    TimePoint now() const override;
    void sleepUntil(TimePoint when) override;

    // How many times as fast as the steady clock it runs from now on.
    void setSpeed(int times);
    int getSpeed() const { return speed; }
    // Held, the clock stands still until it goes on.
    void hold(bool held);
    // Milliseconds of the browser's clock until `when` on this one.
    double realMillisecondsUntil(TimePoint when) const;

private:
    TimePoint realStart;
    TimePoint ownStart;
    int speed = 1;
    bool held = false;
};
