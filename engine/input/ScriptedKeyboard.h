#pragma once

#include "engine/core/VirtualClock.h"
#include "engine/input/Keyboard.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace engine {

// Keys that a test or tool queues; each frame takes every key queued so far. Keys may also be
// scheduled at times of a virtual clock, which waiting then moves forward: the frame loop runs
// on that clock (GameManager::setClock) and a test plays whole games in no time.
class ScriptedKeyboard : public Keyboard {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(VirtualClock* clock) : clock(clock) {}

    void press(int key) { keys.push_back(key); }
    void type(const std::string& text) {
        for (char ch : text) {
            keys.push_back(static_cast<unsigned char>(ch));
        }
    }
    // The key arrives at `when` on the virtual clock.
    void pressAt(TimePoint when, int key) {
        scheduled.emplace(when, [this, key] { press(key); });
    }
    // At `when` the wait ends without a key, after `action` ran (a signal, a resize).
    void interruptAt(TimePoint when, std::function<void()> action) {
        scheduled.emplace(when, std::move(action));
    }

    int readKey() override {
        arrive();
        if (keys.empty()) {
            return NO_KEY;
        }
        int key = keys.front();
        keys.pop_front();
        return key;
    }

    // Without a clock nothing is waited for. With one, the clock moves to the deadline or to
    // the next scheduled arrival, whichever is first.
    bool waitForKey(TimePoint deadline) override {
        ++waits;
        arrive();
        if (clock == nullptr || !keys.empty()) {
            return true;
        }
        if (!scheduled.empty() && scheduled.begin()->first < deadline) {
            clock->advanceTo(scheduled.begin()->first);
            arrive();
            return true;
        }
        clock->advanceTo(deadline);
        return false;
    }

    bool isEmpty() const { return keys.empty() && scheduled.empty(); }
    // How often the frame loop waited.
    long getWaitCount() const { return waits; }

private:
    // Everything scheduled up to now happens, in order.
    void arrive() {
        while (clock != nullptr && !scheduled.empty() && scheduled.begin()->first <= clock->now()) {
            auto action = std::move(scheduled.begin()->second);
            scheduled.erase(scheduled.begin());
            action();
        }
    }

    VirtualClock* clock = nullptr;
    std::deque<int> keys;
    std::multimap<TimePoint, std::function<void()>> scheduled;
    long waits = 0;
};

} // namespace engine
