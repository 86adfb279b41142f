#pragma once

#include "engine/objects/TextObject.h"

// Something that happens at a step of the walk. Starting it shows its message and applies its
// effect at once; the first space bar after the start makes it done, and the dungeon scene
// then finishes it. The message is drawn only from start to finish.
class DungeonEvent : public engine::TextObject {
public:
    explicit DungeonEvent(float probability);

    virtual void start();
    virtual void finish();
    virtual bool isDone() const { return keyPressed; }

    float getProbability() const { return probability; }
    bool isActive() const { return active; }
    void setKeyPressed(bool pressed) { keyPressed = pressed; }
    bool getKeyPressed() const { return keyPressed; }

    // The space bar marks the event done, active or not: gives 1 then, 0 otherwise.
    int eventHandler(const engine::Event* event) override;
    void draw() override;
    // What the keys do while the event runs, for the hint line.
    virtual std::string getKeyHint() const { return "space continue"; }
    // What `key` answers while the event runs (Scene::getAnswerOfKey).
    virtual std::string getAnswerOfKey(int /*key*/) const { return {}; }
    // None: only a key and the walk, which starts and finishes it, change it.
    int getFramesUnchanged() const override { return ownPromise<DungeonEvent>(NO_LIMIT); }

private:
    bool keyPressed = false;
    bool active = false;
    float probability;
};
