#include "scenes/KeyHint.h"

#include "engine/events/Event.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

KeyHint::KeyHint() {
    setType("KeyHint");
    setViewObjectLocation(8);
    setColor(6);
    // Drawn first, so that no text of the game's own is ever covered by it.
    setAltitude(0);
}

int KeyHint::eventHandler(const engine::Event* event) {
    if (event->getType() != engine::STEP_EVENT) {
        return 0;
    }
    const Scene* top = SceneManager::peek();
    std::string hint = top != nullptr ? top->getKeyHint() : std::string();
    setViewString(hint.empty() ? "q quit" : hint + "  q quit");
    return 1;
}
