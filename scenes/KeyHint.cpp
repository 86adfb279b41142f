#include "scenes/KeyHint.h"

#include "engine/events/Event.h"
#include "engine/input/InputManager.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

namespace {

// The colour of the game's questions.
constexpr int LEAVE_QUESTION_COLOR = 3;

} // namespace

KeyHint::KeyHint() {
    setType("KeyHint");
    setViewObjectLocation(8);
    setColor(6);
    // Drawn first, so that no text of the game's own is ever covered by it.
    setAltitude(0);
    followTopScene();
}

int KeyHint::eventHandler(const engine::Event* event) {
    if (event->getType() != engine::STEP_EVENT) {
        return 0;
    }
    followTopScene();
    return 1;
}

void KeyHint::draw() {
    if (!engine::InputManager::getInstance().isConfirmingQuit()) {
        TextObject::draw();
    }
}

void KeyHint::followTopScene() {
    const Scene* top = SceneManager::peek();
    std::string hint = top != nullptr ? top->getKeyHint() : std::string();
    setViewString(hint.empty() ? "q quit" : hint + "  q quit");
    const bool asks = top != nullptr && top->asksBeforeLeaving();
    engine::InputManager::getInstance().setQuitConfirmation(asks ? LEAVE_QUESTION : "",
                                                            LEAVE_QUESTION_COLOR);
}
