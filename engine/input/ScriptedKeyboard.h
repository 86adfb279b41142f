#pragma once

#include "engine/input/Keyboard.h"

#include <deque>
#include <string>

namespace engine {

// Keys that a test or tool queues; each frame takes every key queued so far.
class ScriptedKeyboard : public Keyboard {
public:
    void press(int key) { keys.push_back(key); }
    void type(const std::string& text) {
        for (char ch : text) {
            keys.push_back(static_cast<unsigned char>(ch));
        }
    }
    int readKey() override {
        if (keys.empty()) {
            return NO_KEY;
        }
        int key = keys.front();
        keys.pop_front();
        return key;
    }
    bool isEmpty() const { return keys.empty(); }

private:
    std::deque<int> keys;
};

} // namespace engine
