#pragma once

#include "engine/core/Manager.h"

#include <memory>
#include <vector>

namespace engine {

class Keyboard;

// Reads every pending key once per frame and hands each to every world object as a
// "__keyboard__" event. The quit keys (q, Q and Esc) end the frame loop instead; while the
// window is too small only those and resizes are taken.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    void setKeyboard(std::unique_ptr<Keyboard> newKeyboard);
    Keyboard* getKeyboard() const { return keyboard.get(); }
    void setQuitKeys(std::vector<int> keys) { quitKeys = std::move(keys); }

    int startUp() override;
    void shutDown() override;

    void getInput();

private:
    InputManager();

    std::unique_ptr<Keyboard> keyboard;
    std::vector<int> quitKeys{'q', 'Q', 27};
};

} // namespace engine
