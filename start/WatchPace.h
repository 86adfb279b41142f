#pragma once

#include "engine/objects/Object.h"

#include <functional>
#include <string>

// The pace of a watched game. Its keys come from its record, not from the keyboard the loop
// waits on, so nothing else would wake a frame loop that sleeps at a still screen in the frame a
// key is due: this object keeps the loop awake for it. And a screen the game held still for long
// (a question answered a day later) is shown for a few seconds only: the frames between are
// counted without running, as a headless replay counts them, so the frames and state lines stay
// exactly the game's.
class WatchPace : public engine::Object {
public:
    // A still stretch is cut to this many frames (3 s at the game's own pace).
    static constexpr long LONGEST_STILL = 100;

    // `nextDue`: the frame of the next recorded key, or of the game's leaving; -1 when none is
    // left. `sleeps`: the loop may sleep until the frame before it (the watcher's keyboard wakes
    // it); else every frame runs.
    WatchPace(std::function<long()> nextDue, bool sleeps);
    int getFramesUnchanged() const override;

    // Before a frame's keys: when every other object promises no change until a key comes and
    // the next one is due later than LONGEST_STILL frames from now, the frames up to then are
    // counted without running. Returns how many frames the game waited there in all, or 0.
    long shortenStillStretch();
    // "3.2 s", "4 min", "11.6 days": a wait of that many frames of the game.
    static std::string describeWait(long frames);
    // Every object but this one promises no change until a key comes.
    bool othersStill() const;

private:
    std::function<long()> nextDue;
    bool sleeps;
};
