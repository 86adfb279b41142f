/*
 * Steers a live game along a recorded one from two sides. Before a frame, nextKey hands out the
 * key recorded for it; after that, the log manager's listener brings each line written to onLine,
 * which compares it with the record at nextLine. That index joins the two: a key counts as taken
 * when nextLine has moved by the next check. Both sides end the replay through finish, with
 * diverge noting the mismatch first, and `over` keeps later lines and frames from changing the
 * result. A log of keys only takes its own branches, since its end is not a line to match.
 */
#include "tools/replay/Replayer.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/core/WorldManager.h"
#include "engine/input/Keyboard.h"
#include "engine/objects/Object.h"
#include "record/StateLine.h"
#include "record/StateLineFormat.h"
#include "scenes/SceneManager.h"
#include "start/CodeEnd.h"

using namespace engine;

namespace {

std::string keyLine(const ReplayLog::Key& key) {
    return ReplayLines::keyLine(key.code, key.frame);
}

} // namespace

// `log` is kept as a reference, so the record must outlive the replayer. The replayer has to be
// built before the game starts if the start-up lines are to be compared too.
Replayer::Replayer(const ReplayLog& log, bool stopAtEnd) : log(log), stopAtEnd(stopAtEnd) {
    LogManager::getInstance().setLineListener([this](const std::string& line) { onLine(line); });
}

Replayer::~Replayer() {
    // The listener holds `this`; left in place, the next line written would call into a destroyed
    // object.
    LogManager::getInstance().setLineListener({});
}

long Replayer::getFrames() const {
    return GameManager::getInstance().getStepCount();
}

void Replayer::onLine(const std::string& line) {
    if (over || ReplayLines::isTimingLine(line)) {
        return;
    }
    // A code holds no line of the game's but its keys.
    if (log.holdsKeysOnly() && !ReplayLines::isKeyLine(line)) {
        return;
    }
    const auto& expected = log.getLines();
    // Reached with an empty record, or when a code's keys have all matched and one more key line
    // comes. No divergence is noted.
    if (nextLine >= expected.size()) {
        finish(); // the record stops before this line
        return;
    }
    // On a mismatch nextLine stays where it is, so isWhole still sees a record with lines left.
    if (expected[nextLine] != line) {
        diverge(expected[nextLine], line);
        return;
    }
    ++nextLine;
    divergence.agreed = framesStarted ? getFrames() : -1;
    // A code's game ends where its ending says, after its last key.
    if (nextLine == expected.size() && !log.holdsKeysOnly()) {
        finish(); // every recorded line written again
    }
}

void Replayer::diverge(std::string expected, std::string replayed) {
    diverged = true;
    divergence.frame = framesStarted ? getFrames() : -1;
    divergence.expected = std::move(expected);
    divergence.replayed = std::move(replayed);
    finish();
}

std::string Replayer::expectedNext() const {
    const auto& lines = log.getLines();
    return nextLine < lines.size() ? lines[nextLine] : std::string("(the log ends here)");
}

// A full log is judged by its lines alone. A code's lines stop at its last key, so it must also
// have reached an ending.
bool Replayer::isWhole() const {
    if (log.holdsKeysOnly()) {
        return !diverged && over && nextLine == log.getLines().size() &&
               (leftEndScreen || leftTheGame || endScreenReached);
    }
    return !diverged && nextLine == log.getLines().size() && log.holdsTheEnd();
}

long Replayer::nextKeyFrame() const {
    const auto& keys = log.getKeys();
    if (nextKeyIndex < keys.size()) {
        return keys[nextKeyIndex].frame;
    }
    // For a code left at frame 500 with its keys used up, this gives 500 up to frame 499 and -1
    // from frame 500 on. A full log gives -1 as soon as its keys are used up.
    const long leaving = log.holdsKeysOnly() ? log.getLeftAtFrame() : -1;
    return leaving > getFrames() ? leaving : -1;
}

void Replayer::checkKeyTaken() {
    if (!keyAwaited || over) {
        return;
    }
    // Cleared before the test, so nextKey and afterFrame can both call this without judging one
    // key twice.
    keyAwaited = false;
    // If nextLine was 12 when the key was handed out, its matched line makes it 13; a 12 here
    // means nothing was matched since.
    if (nextLine <= awaitedLine) {
        diverge(expectedNext(),
                log.holdsKeysOnly()
                    ? "(nothing: " + CodeEnd::notTaken(awaitedCode, nextKeyIndex, awaitedFrame) +
                          ")"
                    : "(nothing: the game did not take key " + std::to_string(awaitedCode) +
                          " as a game key)");
    }
}

void Replayer::offerLeaving() {
    if (log.holdsKeysOnly()) {
        endAsTheCodeSays(false);
        return;
    }
    const auto& lines = log.getLines();
    // Adding one to nextLine, rather than taking one from size(), keeps an empty record from
    // wrapping round. Passing this test also makes lines[nextLine] a valid index.
    if (over || nextLine + 1 != lines.size() || nextKeyIndex < log.getKeys().size() ||
        !StateLineFormat::isQuit(lines[nextLine])) {
        return;
    }
    // No finish() here: the quit line comes back through onLine as the last recorded line and ends
    // the replay there. If the state differs, the next frame tries again.
    if (StateLine::leavingLine() == lines[nextLine]) {
        leftTheGame = true;
        leftAtFrame = getFrames();
        StateLine::afterLeaving();
    }
}

void Replayer::endAsTheCodeSays(bool worldStill) {
    // A last key that was not taken must count as a divergence before any ending is accepted.
    checkKeyTaken();
    if (over) {
        return;
    }
    top.look();
    switch (CodeEnd::after(nextKeyIndex < log.getKeys().size(), log.getLeftAtFrame(), getFrames(),
                           top.isEndScreen(), worldStill)) {
    case CodeEnd::EndScreen:
        endScreenReached = true;
        finish();
        break;
    case CodeEnd::Left:
        leftTheGame = true;
        leftAtFrame = getFrames();
        StateLine::afterLeaving();
        // onLine drops the quit line for a code, as it is no key line, so the replay has to be
        // ended here.
        finish();
        break;
    case CodeEnd::OutOfKeys:
        diverge(expectedNext(), std::string("(nothing: ") + CodeEnd::OUT_OF_KEYS + ")");
        break;
    case CodeEnd::Playing:
        break;
    }
}

void Replayer::onStillWorld() {
    if (log.holdsKeysOnly()) {
        endAsTheCodeSays(true);
        return;
    }
    offerLeaving();
    // offerLeaving may just have ended the replay, so `over` is looked at again.
    if (!over && nextKeyIndex >= log.getKeys().size()) {
        diverge(expectedNext(), "(nothing: the game waits for a key and the log holds no more)");
    }
}

void Replayer::noteSteps() {
    // While another scene is on top, the last values read from the walk stand. The cast holds only
    // because look() has just reported a walk.
    if (top.look() == TopScene::Walk) {
        const auto* walk = static_cast<const DungeonScene*>(top.getScene());
        steps = walk->getSteps();
        length = walk->getLength();
    } else if (top.getKind() == TopScene::GameWin) {
        steps = length;
    }
}

int Replayer::nextKey() {
    checkKeyTaken();
    // Before the first call no frame has run, so there is nothing to check yet.
    if (framesStarted) {
        afterFrame();
    }
    framesStarted = true;
    noteSteps();
    if (log.holdsKeysOnly()) {
        endAsTheCodeSays(false);
    }
    const auto& keys = log.getKeys();
    // A key is due only in exactly its own frame, and at most one is handed out a call.
    if (over || nextKeyIndex >= keys.size() || keys[nextKeyIndex].frame != getFrames()) {
        return Keyboard::NO_KEY;
    }
    const ReplayLog::Key& key = keys[nextKeyIndex++];
    if (key.code == ' ' && top.isEndScreen()) {
        // The game leaves the process here; its key line is the last it writes.
        leftEndScreen = true;
        // The game never gets this key, so its line is fed in by hand. If it is a full log's last
        // line, onLine finishes; if recorded lines remain, the replay diverges below.
        onLine(keyLine(key));
        if (!over && log.holdsKeysOnly() && nextKeyIndex == keys.size()) {
            finish();
        }
        if (!over) {
            diverge(expectedNext(), "(nothing: the space bar on the end screen ended the game)");
        }
        return Keyboard::NO_KEY;
    }
    keyAwaited = true;
    awaitedLine = nextLine;
    awaitedCode = key.code;
    awaitedFrame = key.frame;
    return key.code;
}

void Replayer::afterFrame() {
    checkKeyTaken();
    // The frame loop and nextKey may both come here for the same frame; it is checked once.
    if (over || checkedFrame == getFrames()) {
        return;
    }
    checkedFrame = getFrames();
    offerLeaving();
    const auto& keys = log.getKeys();
    const long lastKey = keys.empty() ? 0 : keys.back().frame;
    if (!over && nextKeyFrame() < 0 &&
        WorldManager::getInstance().getFramesUnchanged() == Object::NO_LIMIT) {
        onStillWorld();
    }
    // With the last key at frame 250, the replay gives up at frame 100251.
    if (!over && nextKeyIndex >= keys.size() && getFrames() > lastKey + FRAMES_AFTER_LAST_KEY) {
        diverge(expectedNext(), "(nothing: the game waited " +
                                    std::to_string(FRAMES_AFTER_LAST_KEY) + " frames for a key)");
    }
}

void Replayer::finish() {
    over = true;
    overAtFrame = getFrames();
    if (stopAtEnd) {
        GameManager::getInstance().setGameOver();
    }
}

// An end screen outranks a divergence in the text. A lost game may read "lost, step 23 of 60,
// frame 812, gold 40", then each member's name and health.
std::string Replayer::describeEnd(bool withLoggedFrames) {
    noteSteps();
    TopScene now;
    now.look();
    std::string text;
    if (now.getKind() == TopScene::GameWin) {
        text = leftEndScreen ? "won" : "won (the end screen still up)";
    } else if (now.getKind() == TopScene::GameOver) {
        text = leftEndScreen ? "lost" : "lost (the end screen still up)";
    } else if (diverged) {
        text = "where it diverged";
    } else if (leftTheGame) {
        text = "left the game (q, then y)";
    } else if (log.getEnding() == ReplayLog::Ending::Signal) {
        text = "unfinished: " + log.getEndingLine();
    } else {
        text = "unfinished: the log stops before the game's end";
    }
    text += ", step " + std::to_string(steps) + " of " + std::to_string(length);
    // After its last line the game may run on unlogged (asking whether to leave): the replay
    // stops at that line, and the game's own count is the log's.
    const long logged = log.getLoggedFrames();
    // Watched, the frame loop runs on after the end for the watcher: the end is where it came.
    const long frame = over ? overAtFrame : getFrames();
    if (withLoggedFrames && !diverged && logged >= 0 && logged != frame) {
        text += ", frame " + std::to_string(logged) +
                " (as the log counts them; the replay's last line at frame " +
                std::to_string(frame) + ")";
    } else {
        text += ", frame " + std::to_string(frame);
    }
    const PartyManager& party = PartyManager::getInstance();
    text += ", gold " + std::to_string(party.getTreasure());
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        const Adventurer* member = party.getPartyMember(static_cast<int>(i));
        text += ", " + member->getName() + " " + std::to_string(member->getHealth());
    }
    return text;
}
