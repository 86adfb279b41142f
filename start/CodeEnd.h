#pragma once

#include <cstddef>
#include <string>

// Where a game played from a code's keys alone stands once they have all been handed to it:
// the one judgement that dungeon-replay and the page watching a link both make, so that a code
// ends the same way wherever it is played.
class CodeEnd {
public:
    enum Kind {
        Playing,   // a key, or the frame the player left the game in, is still to come
        EndScreen, // at its end screen, as the code says it ended (its last key, when it has one,
                   // the space bar that left it)
        Left,      // in the frame the player left the game in (q, then y)
        OutOfKeys, // at a screen that waits for a key, and the code holds no more
    };

    // `leftAtFrame`: the code's, -1 for a game that ended at its end screen. `worldStill`:
    // every object of the game promises no change until a key comes.
    static Kind after(bool keysLeft, long leftAtFrame, long frame, bool endScreenUp,
                      bool worldStill);

    static constexpr const char* OUT_OF_KEYS =
        "the game waits for a key and the code holds no more";
    // Why a watch of a code stops where the game did not take its key `number` (from 1).
    static std::string notTaken(int key, size_t number, long frame);
};
