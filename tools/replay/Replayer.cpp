#include "tools/replay/Replayer.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/ReplayLines.h"
#include "engine/input/Keyboard.h"
#include "scenes/SceneManager.h"

#include <cstdio>

using namespace engine;

namespace {

std::string keyLine(const ReplayLog::Key& key) {
    char line[64];
    std::snprintf(line, sizeof line, KEY_LINE_FORMAT, key.code, key.frame);
    return line;
}

} // namespace

Replayer::Replayer(const ReplayLog& log, bool stopAtEnd) : log(log), stopAtEnd(stopAtEnd) {
    LogManager::getInstance().setLineListener([this](const std::string& line) { onLine(line); });
}

Replayer::~Replayer() {
    LogManager::getInstance().setLineListener({});
}

long Replayer::getFrames() const {
    return GameManager::getInstance().getStepCount();
}

void Replayer::onLine(const std::string& line) {
    if (over || ReplayLog::isTimingLine(line)) {
        return;
    }
    const auto& expected = log.getLines();
    if (nextLine >= expected.size() && !leftEndScreen && framesStarted) {
        finish(); // the record stops before this line
        return;
    }
    const long frame = framesStarted ? getFrames() : -1;
    if (nextLine < expected.size() && expected[nextLine] == line) {
        ++nextLine;
        divergence.agreed = frame;
        return;
    }
    diverged = true;
    divergence.frame = frame;
    divergence.expected = nextLine < expected.size() ? expected[nextLine] : "(the log ends here)";
    divergence.replayed = line;
    finish();
}

void Replayer::noteSteps() {
    if (top.look() == TopScene::Walk) {
        const auto* walk = static_cast<const DungeonScene*>(top.getScene());
        steps = walk->getSteps();
        length = walk->getLength();
    } else if (top.getKind() == TopScene::GameWin) {
        steps = length;
    }
}

int Replayer::nextKey() {
    if (framesStarted) {
        afterFrame();
    }
    framesStarted = true;
    noteSteps();
    const auto& keys = log.getKeys();
    if (over || nextKeyIndex >= keys.size() || keys[nextKeyIndex].frame != getFrames()) {
        return Keyboard::NO_KEY;
    }
    const ReplayLog::Key& key = keys[nextKeyIndex++];
    if (key.code == ' ' && top.isEndScreen()) {
        // The game leaves the process here; its key line is the last it writes.
        onLine(keyLine(key));
        if (!over) {
            leftEndScreen = true;
            finish();
        }
        return Keyboard::NO_KEY;
    }
    return key.code;
}

void Replayer::afterFrame() {
    if (over || checkedFrame == getFrames()) {
        return;
    }
    checkedFrame = getFrames();
    if (nextLine >= log.getLines().size()) {
        top.look();
        if (top.isEndScreen() || ++framesAfterLastLine >= FRAMES_AFTER_LAST_LINE) {
            finish();
        }
        return;
    }
    const auto& keys = log.getKeys();
    const long lastKey = keys.empty() ? 0 : keys.back().frame;
    if (nextKeyIndex >= keys.size() && getFrames() > lastKey + FRAMES_AFTER_LAST_KEY) {
        diverged = true;
        divergence.frame = getFrames();
        divergence.expected = log.getLines()[nextLine];
        divergence.replayed = "(nothing: the game waited " + std::to_string(FRAMES_AFTER_LAST_KEY) +
                              " frames for a key)";
        finish();
    }
}

void Replayer::finish() {
    over = true;
    if (stopAtEnd) {
        GameManager::getInstance().setGameOver();
    }
}

std::string Replayer::describeEnd() {
    noteSteps();
    TopScene now;
    now.look();
    std::string text;
    if (now.getKind() == TopScene::GameWin) {
        text = leftEndScreen ? "won" : "won (the end screen still up)";
    } else if (now.getKind() == TopScene::GameOver) {
        text = leftEndScreen ? "lost" : "lost (the end screen still up)";
    } else if (log.getEnding() == ReplayLog::Ending::Quit) {
        text = "left with q or Esc";
    } else if (log.getEnding() == ReplayLog::Ending::Signal) {
        text = "stopped: " + log.getEndingLine();
    } else {
        text = "unfinished: the log stops here";
    }
    text += ", step " + std::to_string(steps) + " of " + std::to_string(length);
    text += ", frame " + std::to_string(getFrames());
    const PartyManager& party = PartyManager::getInstance();
    text += ", gold " + std::to_string(party.getTreasure());
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        const Adventurer* member = party.getPartyMember(static_cast<int>(i));
        text += ", " + member->getName() + " " + std::to_string(member->getHealth());
    }
    return text;
}
