#pragma once

#include "engine/objects/TextObject.h"

// The bottom-right line that tells the player what the keys do on the screen in front of
// them, such as "1-4 attacker  q quit" in a battle. It follows the top scene every frame and
// lives apart from the scenes, so it stays through every screen of the game.
class KeyHint : public engine::TextObject {
public:
    KeyHint();
    int eventHandler(const engine::Event* event) override;
};
