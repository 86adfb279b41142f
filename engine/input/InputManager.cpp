/*
 * Takes codes from the installed keyboard and sorts each one as a resize, lost input, an answer to
 * the quit question, a quit key or a game key, in that order. The keyboard must be installed
 * before startUp, which opens it, and the confirmation text set after startUp, which clears it.
 * The confirming flag carries an unanswered question over to later frames.
 */
#include "engine/input/InputManager.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace engine {

InputManager::InputManager() {
    setType("InputManager");
}

InputManager& InputManager::getInstance() {
    static InputManager* instance = new InputManager();
    return *instance;
}

void InputManager::setKeyboard(std::unique_ptr<Keyboard> newKeyboard) {
    // The old keyboard is closed before the assignment destroys it; the new one stays unopened
    // until startUp.
    if (keyboard) {
        keyboard->close();
    }
    keyboard = std::move(newKeyboard);
}

void InputManager::setQuitConfirmation(const std::string& text, int color) {
    quitConfirmation = text;
    quitConfirmationColor = color;
    if (text.empty()) {
        setConfirming(false);
    }
}

void InputManager::setConfirming(bool asking) {
    confirming = asking;
    // A window too small for the game still shows the question, on its size screen.
    if (Display* display = GraphicsManager::getInstance().getDisplay()) {
        display->setSizeScreenQuestion(asking ? quitConfirmation : std::string());
    }
}

int InputManager::startUp() {
    quitConfirmation.clear();
    setConfirming(false);
    inputLost = false;
    if (!keyboard || keyboard->open() != 0) {
        return -1;
    }
    return Manager::startUp();
}

void InputManager::shutDown() {
    if (keyboard) {
        keyboard->close();
    }
    Manager::shutDown();
}

void InputManager::getInput() {
    if (!keyboard) {
        return;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // Only keys count towards the limit: a resize continues before taken rises.
    for (int taken = 0; taken < KEYS_PER_FRAME;) {
        const int key = keyboard->readKey();
        if (key == Keyboard::NO_KEY) {
            return;
        }
        if (key == Keyboard::RESIZE) {
            graphics.onResize();
            continue;
        }
        if (key == Keyboard::END_OF_INPUT) {
            inputLost = true;
            GameManager::getInstance().setGameOver();
            return;
        }
        ++taken;
        // Tested before the quit keys, so Esc, by default one of them, answers the question
        // instead of asking it again. With a text set and q, n, x pending in a large enough
        // window, q asks, n carries on and x reaches the world, all in one call.
        if (confirming) {
            answerConfirmation(key);
            if (GameManager::getInstance().getGameOver()) {
                return;
            }
            continue;
        }
        if (std::find(quitKeys.begin(), quitKeys.end(), key) != quitKeys.end()) {
            if (quitConfirmation.empty()) {
                GameManager::getInstance().setGameOver();
                return;
            }
            setConfirming(true);
            continue;
        }
        // The key is already read and counted, so it is dropped, not kept until the window grows.
        if (!graphics.isScreenLargeEnough()) {
            continue;
        }
        // Logged before delivery, so the line comes ahead of anything the handlers log.
        LogManager::getInstance().writeLog(
            "%s", ReplayLines::keyLine(key, GameManager::getInstance().getStepCount()).c_str());
        EventKeyboard event(key);
        WorldManager::getInstance().deliver(&event);
    }
}

void InputManager::answerConfirmation(int key) {
    switch (key) {
    case 'y':
    case 'Y':
        setConfirming(false);
        GameManager::getInstance().setGameOver();
        break;
    case 'n':
    case 'N':
    case 27:
    case ' ':
        setConfirming(false);
        break;
    // Other keys, q included, leave the question up.
    default:
        break;
    }
}

} // namespace engine
