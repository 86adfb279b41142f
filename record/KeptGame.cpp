#include "record/KeptGame.h"

#include "engine/core/ReplayLines.h"
#include "record/StateLineFormat.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Far more lines than the longest game writes: a file that goes on is no log of the game's.
constexpr int MOST_LINES = 1000000;

// The numbers of a state line ("State step 12 gold 433 health 100 95 0 80", or with the
// battle's reason or the end's "won" after "State"); false for any other line.
bool readState(const std::string& line, KeptGame& game) {
    std::istringstream words(line);
    std::string state, kind, stepWord, goldWord, healthWord;
    words >> state >> kind;
    if (state != "State") {
        return false;
    }
    std::string how;
    if (kind != "step") {
        words >> how >> stepWord;
    } else {
        stepWord = kind;
    }
    int step = 0;
    int gold = 0;
    words >> step >> goldWord >> gold >> healthWord;
    std::vector<int> health;
    for (int value = 0; words >> value;) {
        health.push_back(value);
    }
    if (stepWord != "step" || goldWord != "gold" || healthWord != "health" ||
        health.size() != std::size(STATE_MEMBER_NAMES)) {
        return false;
    }
    game.step = step;
    game.gold = gold;
    game.health = std::move(health);
    game.how = kind == "end" ? how : std::string();
    return true;
}

} // namespace

KeptGame KeptGame::read(const std::string& folder, const std::string& name) {
    KeptGame game;
    game.name = name;
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return game;
    }
    game.kind = Kind::Foreign;
    game.date = info.st_mtime;
    std::ifstream file(path);
    std::string line;
    const std::string seedLine = std::string(engine::SEED_LINE_FORMAT) + "%c";
    char rest = 0;
    if (!S_ISREG(info.st_mode) || !std::getline(file, line) ||
        std::sscanf(line.c_str(), seedLine.c_str(), &game.seed, &rest) != 1) {
        return game;
    }
    game.kind = Kind::Unfinished;
    for (int count = 0; count < MOST_LINES && std::getline(file, line); ++count) {
        // A line cut off by a full disk has no end of line, and counts for nothing.
        if (!file.eof() && readState(line, game)) {
            game.kind = game.how.empty() ? Kind::Unfinished : Kind::Ended;
        }
    }
    return game;
}

bool KeptGame::isBetterThan(const KeptGame& other) const {
    return step != other.step ? step > other.step : gold > other.gold;
}
