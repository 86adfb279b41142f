#pragma once

#include "engine/core/Manager.h"
#include "engine/graphics/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Keyboard;

// Reads the pending keys once per frame and hands each to every world object as a
// "__keyboard__" event, at most KEYS_PER_FRAME of them: the rest wait for the next frame, so
// a flood of input cannot starve the frame loop. The quit keys (q, Q and Esc) end the frame
// loop instead, at once or, while a confirmation text is set, after asking: the text is shown
// on the bottom row and the game holds (no key reaches the world) until y leaves or n, Esc or
// the space bar carries on. While the window is too small only the quit keys, the answers and
// resizes are taken; the question is then shown on the size screen. When the keyboard is gone for
// good, the frame loop ends and hasLostInput() says so. Each key handed to the world is logged with
// its frame (engine/core/ReplayLines.h); keys taken by the question are not game input and get no
// line.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    void setKeyboard(std::unique_ptr<Keyboard> newKeyboard);
    Keyboard* getKeyboard() const { return keyboard.get(); }
    void setQuitKeys(std::vector<int> keys) { quitKeys = std::move(keys); }

    // The question a quit key asks before leaving, and its colour; empty to leave at once.
    // Clearing it also drops a question that is up.
    void setQuitConfirmation(const std::string& text, int color);
    const std::string& getQuitConfirmation() const { return quitConfirmation; }
    int getQuitConfirmationColor() const { return quitConfirmationColor; }
    // True from a quit key until the question is answered: the game holds meanwhile.
    bool isConfirmingQuit() const { return confirming; }

    int startUp() override;
    void shutDown() override;

    static constexpr int KEYS_PER_FRAME = 64;

    void getInput();
    bool hasLostInput() const { return inputLost; }

private:
    InputManager();
    // A key while the question is up: y leaves, n, Esc or the space bar carry on.
    void answerConfirmation(int key);
    void setConfirming(bool asking);

    std::unique_ptr<Keyboard> keyboard;
    std::vector<int> quitKeys{'q', 'Q', 27};
    std::string quitConfirmation;
    int quitConfirmationColor = Color::WHITE;
    bool confirming = false;
    bool inputLost = false;
};

} // namespace engine
