#pragma once

#include "engine/objects/Object.h"

// Keeps a watched replay at the game's own pace, every frame shown. The recorded keys come
// from the log, not from the terminal, so nothing would wake a frame loop that sleeps at a
// still screen in the frame a recorded key is due.
class WatchPace : public engine::Object {
public:
    WatchPace() { setType("WatchPace"); }
    int getFramesUnchanged() const override { return 0; }
};
