#include "scenes/KeyHint.h"

#include "engine/events/Event.h"
#include "engine/graphics/ViewLocation.h"
#include "engine/input/InputManager.h"
#include "scenes/Palette.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

KeyHint::KeyHint() {
    setType("KeyHint");
    setViewObjectLocation(engine::ViewLocation::BOTTOM_RIGHT);
    setColor(Palette::KEY_HINT);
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

int KeyHint::getFramesUnchanged() const {
    const bool same = hintLine() == getViewString() &&
                      leaveQuestion() == engine::InputManager::getInstance().getQuitConfirmation();
    return ownPromise<KeyHint>(same ? NO_LIMIT : 0);
}

void KeyHint::followTopScene() {
    setViewString(hintLine());
    engine::InputManager::getInstance().setQuitConfirmation(leaveQuestion(), Palette::QUESTION);
}

std::string KeyHint::hintLine() const {
    const Scene* top = SceneManager::peek();
    std::string hint = top != nullptr ? top->getKeyHint() : std::string();
    return hint.empty() ? "q quit" : hint + "  q quit";
}

std::string KeyHint::leaveQuestion() const {
    const Scene* top = SceneManager::peek();
    return top != nullptr && top->asksBeforeLeaving() ? LEAVE_QUESTION : "";
}
