#pragma once

#include "scenes/Scene.h"

#include <array>
#include <vector>

namespace engine {
class ViewObject;
}
class DungeonEvent;
class PlayerStatView;

// The walk along the corridor. While nothing happens it takes a step every 30 frames; a step
// may start one random event, and the walk stands still until that event is done. The last
// step wins the game; an event that leaves the party dead loses it.
class DungeonScene : public Scene {
public:
    static constexpr int STEP_FRAMES = 30;

    explicit DungeonScene(int length);
    ~DungeonScene() override;

    int eventHandler(const engine::Event* event) override;
    void draw() override;
    std::string getKeyHint() const override;
    std::string getAnswerOfKey(int key) const override;
    // Walking: the frames until the next step. Under an event: none until a key makes it
    // done. Under another scene: none.
    int getFramesUnchanged() const override;
    void step();

    int getSteps() const { return steps; }
    int getLength() const { return length; }
    int getStepTimer() const { return stepTimer; }
    DungeonEvent* getEvent(int index) const { return events[static_cast<size_t>(index)]; }
    DungeonEvent* getCurrentEvent() const { return currentEvent; }
    PlayerStatView* getStatView(int index) const { return statViews[static_cast<size_t>(index)]; }
    const engine::ViewObject* getGoldView() const { return goldView; }
    // "*", then "!" at the party's place and "-" elsewhere, then "*".
    std::string progressBar() const;

private:
    std::array<DungeonEvent*, 4> events;
    DungeonEvent* currentEvent = nullptr;
    int stepTimer = STEP_FRAMES;
    bool walking = true;
    int steps = 0;
    int length;
    std::vector<PlayerStatView*> statViews;
    engine::ViewObject* goldView;
};
