#include "record/KeptGame.h"

#include "engine/core/ReplayLines.h"
#include "record/StateLineFormat.h"

#include <fstream>
#include <sys/stat.h>

namespace {

// Far more lines than the longest game writes: a file that goes on is no log of the game's.
constexpr int MOST_LINES = 1000000;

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
    // Only a regular file is opened: a pipe would hold the reader until something wrote to it.
    if (!S_ISREG(info.st_mode)) {
        return game;
    }
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line) || !engine::ReplayLines::readSeed(line, game.seed)) {
        return game;
    }
    game.kind = Kind::Unfinished;
    for (int count = 0; count < MOST_LINES && std::getline(file, line); ++count) {
        // A line cut off by a full disk has no end of line, and counts for nothing.
        const std::optional<StateLineFormat::Read> state =
            file.eof() ? std::nullopt : StateLineFormat::read(line);
        if (state) {
            game.party = state->party;
            game.hasState = true;
            game.how = state->end;
            game.kind = state->end ? Kind::Ended : Kind::Unfinished;
        }
    }
    return game;
}

bool KeptGame::isBetterThan(const KeptGame& other) const {
    return party.step != other.party.step ? party.step > other.party.step
                                          : party.gold > other.party.gold;
}
