// memory-screens: the memory display's screen of a game's log after chosen numbers of frames.
// Plays the log's seed and keys, each key in its recorded frame, through the game's one
// start-up on the 80 x 41 memory display, and prints each screen as text after a line
// "--- N frames". The browser test holds the page's screens to these.
#include "engine/core/GameManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"
#include "start/WalkSession.h"
#include "tools/replay/ReplayLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: memory-screens DATA_DIR LOG FRAMES...\n", stderr);
        return 2;
    }
    ReplayLog log;
    std::string error;
    if (chdir(argv[1]) != 0 || !log.read(argv[2], error)) {
        std::fprintf(stderr, "memory-screens: %s\n",
                     error.empty() ? "cannot enter the data folder" : error.c_str());
        return 2;
    }
    std::vector<long> wanted;
    for (int i = 3; i < argc; ++i) {
        wanted.push_back(std::strtol(argv[i], nullptr, 10));
    }
    std::sort(wanted.begin(), wanted.end());

    WalkSession session(log.getSeed(), true);
    if (!session.isStarted()) {
        std::fputs("memory-screens: the game could not start\n", stderr);
        return 2;
    }
    GameManager& game = GameManager::getInstance();
    const auto* screen =
        static_cast<const MemoryDisplay*>(GraphicsManager::getInstance().getDisplay());
    const std::vector<ReplayLog::Key>& keys = log.getKeys();
    size_t nextKey = 0;
    for (const long frames : wanted) {
        while (game.getStepCount() < frames && !game.getGameOver()) {
            for (; nextKey < keys.size() && keys[nextKey].frame == game.getStepCount(); ++nextKey) {
                session.getKeyboard().press(keys[nextKey].code);
            }
            game.runFrames(1);
        }
        std::printf("--- %ld frames\n%s", frames, screen->getText().c_str());
    }
    return 0;
}
