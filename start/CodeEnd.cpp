/*
 * Places a game played from a code by testing the facts in a fixed order, the first match
 * deciding.
 */
#include "start/CodeEnd.h"

CodeEnd::Kind CodeEnd::after(bool keysLeft, long leftAtFrame, long frame, bool endScreenUp,
                             bool worldStill) {
    if (keysLeft) {
        return Playing;
    }
    // A recorded leaving outranks the end screen: with leftAtFrame 120, frame 119 is Playing, 120
    // Left.
    if (leftAtFrame >= 0) {
        return frame >= leftAtFrame ? Left : Playing;
    }
    if (endScreenUp) {
        return EndScreen;
    }
    return worldStill ? OutOfKeys : Playing;
}

std::string CodeEnd::notTaken(int key, size_t number, long frame) {
    return "the game did not take key " + std::to_string(key) + ", the code's key " +
           std::to_string(number) + ", in frame " + std::to_string(frame);
}
