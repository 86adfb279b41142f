#pragma once

#include "tools/simulator/SimOptions.h"
#include "tools/simulator/Summary.h"
#include "tools/simulator/WalkRecord.h"

#include <csignal>
#include <functional>
#include <string>

// Plays whole walks headless with the game's own objects: each frame the key policy looks at
// the game and may press one key into the scripted keyboard, and one frame of the game's loop
// runs, back to back without sleeping. Walk i is played with srand(seed + i), so the same
// options give the same walks. The monsters are read from the working directory. With a replay
// folder each walk's log is written there as walk-SEED.log, in the form the game writes.
class Simulator {
public:
    // A walk that has not ended by then is stopped and counted as unfinished.
    static constexpr long FRAME_LIMIT = 1000000;

    explicit Simulator(SimOptions options);

    WalkRecord playWalk(long index);
    // Plays options.games walks; `progress` hears (walks done, walks in all) after each.
    // Stops early, with the walks played so far, once `stop` (when given) becomes nonzero or
    // a replay cannot be written.
    Summary run(const std::function<void(long, long)>& progress = {},
                const volatile std::sig_atomic_t* stop = nullptr);

    // Hears every key pressed, as it is pressed.
    void setKeyListener(std::function<void(int)> listener) { keyListener = std::move(listener); }
    // Hears the end of every frame, with the walk's index and the frame's number in the walk.
    void setFrameListener(std::function<void(long, long)> listener) {
        frameListener = std::move(listener);
    }

    // Why the last replay could not be written, naming its file; empty while all were.
    const std::string& getReplayError() const { return replayError; }

    // Starts the game once and counts the monsters that load from the working directory.
    static int loadableMonsters();

private:
    WalkRecord playSeed(long index, unsigned seed);

    SimOptions options;
    std::function<void(int)> keyListener;
    std::function<void(long, long)> frameListener;
    std::string replayError;
};
