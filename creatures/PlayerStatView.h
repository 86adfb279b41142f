#pragma once

#include "engine/objects/ViewObject.h"

class Adventurer;

// One status line: a party member's name and its health, refreshed every frame.
class PlayerStatView : public engine::ViewObject {
public:
    explicit PlayerStatView(Adventurer* adventurer);
    int eventHandler(const engine::Event* event) override;
    // None while it shows the member's health; the next frame when the health has changed.
    int getFramesUnchanged() const override;

private:
    Adventurer* adventurer;
};
