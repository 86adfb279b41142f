#pragma once

#include "start/TopScene.h"
#include "tools/replay/ReplayLog.h"

#include <string>

// Plays a recorded game again through the game's own objects and checks every line the game
// writes against the record, in order. The recorded keys reach the world in their recorded
// frames through ReplayKeyboard; the replay is over when every recorded line has been written
// again, when a line differs (the first divergence), or when the recorded end screen is left.
//
// Every key handed to the game must come back as its key line in the same frame (a key that
// left the game, such as q, never does). A game the player left ends its log with "State end
// quit ...": the replay writes that line itself, through the game, in the first frame after
// the last key whose state it matches; until then the game may write no other line.
//
// A game's code (ReplayLog::readCode) holds only keys: each must be taken as its key line in
// its frame, and the game ends where the code says (its end screen, or left in its frame).
class Replayer {
public:
    // After its last key the recorded game can still walk on alone for a while; a replay that
    // waits this many frames after the last key for a recorded line has lost the game's road.
    static constexpr long FRAMES_AFTER_LAST_KEY = 100000;

    struct Divergence {
        long frame = -1;  // where a line first differs; -1: during start-up
        long agreed = -1; // the frame of the last line that still matched; -1: none yet
        std::string expected;
        std::string replayed;
    };

    // Without `stopAtEnd` the frame loop is left running when the replay is over, for the
    // keyboard to end it (a watcher looks at the last screen first).
    explicit Replayer(const ReplayLog& log, bool stopAtEnd = true);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // The next recorded key for the frame about to run, or Keyboard::NO_KEY. Leaving an end
    // screen would end the process; the replay ends there instead.
    int nextKey();
    // Looks whether the replay is over after a frame and stops the frame loop when it is;
    // nextKey looks too, for a frame loop that runs on its own.
    void afterFrame();

    bool isOver() const { return over; }
    bool hasDiverged() const { return diverged; }
    // True when every line of a log that holds the game's end was written again: a whole game
    // replayed and matched.
    bool isWhole() const;
    const Divergence& getDivergence() const { return divergence; }
    // The frame of the next recorded key (after a code's last key, the frame it says the game
    // was left in), or -1 when none is left.
    long nextKeyFrame() const;
    // The world promises to change nothing until a key comes, and none is left: a recorded
    // line still to come never will.
    void onStillWorld();
    // How the replayed game ended: won or lost, steps, gold and each member's health.
    // `withLoggedFrames`: the frames the log counted too, when they differ from the replay's.
    std::string describeEnd(bool withLoggedFrames = true);
    long getFrames() const;
    // The frame the replayed game was left in (q, then y), or -1.
    long getLeftAtFrame() const { return leftAtFrame; }

private:
    void onLine(const std::string& line);
    void finish();
    void noteSteps();
    std::string expectedNext() const;
    void diverge(std::string expected, std::string replayed);
    // The key handed last must have been written as its line by now.
    void checkKeyTaken();
    // Writes the game's "quit" state line once the log's last line is it and the game's
    // state matches it.
    void offerLeaving();
    // A code's game, its keys all given: ends at its end screen, or leaves in the frame the
    // code says the player left it, or, at a still screen that is neither, diverges there.
    void endAsTheCodeSays(bool worldStill);

    const ReplayLog& log;
    size_t nextLine = 0;
    size_t nextKeyIndex = 0;
    bool framesStarted = false;
    bool stopAtEnd;
    bool over = false;
    long overAtFrame = 0;
    bool diverged = false;
    bool leftEndScreen = false;
    bool leftTheGame = false;
    bool endScreenReached = false;
    long leftAtFrame = -1;
    bool keyAwaited = false;
    size_t awaitedLine = 0;
    int awaitedCode = 0;
    long awaitedFrame = 0;
    long checkedFrame = -1;
    Divergence divergence;
    TopScene top;
    int steps = 0;
    int length = 60;
};
