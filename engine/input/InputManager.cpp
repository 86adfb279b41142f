#include "engine/input/InputManager.h"

#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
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
    if (keyboard) {
        keyboard->close();
    }
    keyboard = std::move(newKeyboard);
}

int InputManager::startUp() {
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
    for (int key = keyboard->readKey(); key != Keyboard::NO_KEY; key = keyboard->readKey()) {
        if (key == Keyboard::RESIZE) {
            graphics.onResize();
            continue;
        }
        if (std::find(quitKeys.begin(), quitKeys.end(), key) != quitKeys.end()) {
            GameManager::getInstance().setGameOver();
            return;
        }
        if (!graphics.isScreenLargeEnough()) {
            continue;
        }
        EventKeyboard event(key);
        WorldManager::getInstance().deliver(&event);
    }
}

} // namespace engine
