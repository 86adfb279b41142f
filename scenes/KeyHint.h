#pragma once

#include "engine/objects/TextObject.h"

// The bottom-right line that tells the player what the keys do on the screen in front of
// them, such as "1 Paladin  3 Wizard  q quit" in a battle. It follows the top scene every
// frame and lives apart from the scenes, so it stays through every screen of the game.
//
// It also tells the engine whether q and Esc ask before leaving (see
// InputManager::setQuitConfirmation); while that question is up it takes the hint's place.
class KeyHint : public engine::TextObject {
public:
    static constexpr const char* LEAVE_QUESTION = "Leave the game?  y yes  n no";

    KeyHint();
    int eventHandler(const engine::Event* event) override;
    void draw() override;
    // None while it shows the top scene's hint and question; the next frame when either has
    // changed.
    int getFramesUnchanged() const override;

private:
    void followTopScene();
    std::string hintLine() const;
    std::string leaveQuestion() const;
};
