/*
 * Compares the newest ended game with the best one among the kept logs and words the result.
 * ofLogsBeside reads the folder and hands the games to of, which returns an empty string when
 * there is nothing to compare.
 */
#include "start/StandingLine.h"

#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"

#include <filesystem>

namespace {

// 11 to 13 are tested before the last digit: 112 gives 112th, while 22 gives 22nd.
std::string ordinal(int place) {
    const int lastTwo = place % 100;
    const int last = place % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                         : last == 1                    ? "st"
                         : last == 2                    ? "nd"
                         : last == 3                    ? "rd"
                                                        : "th";
    return std::to_string(place) + suffix;
}

// Needs a game that has ended, since how is dereferenced unchecked.
std::string result(const KeptGame& game) {
    const std::string how = *game.how == GameEnd::How::Won    ? "won"
                            : *game.how == GameEnd::How::Lost ? "the party fell"
                                                              : "left";
    return how + " at step " + std::to_string(game.party.step) + " with " +
           std::to_string(game.party.gold) + " gold, seed " + std::to_string(game.seed);
}

} // namespace

std::string StandingLine::of(const KeptGames& games) {
    const std::vector<const KeptGame*> ended = games.ended();
    if (ended.size() < 2 || ended.front()->name != engine::DEFAULT_LOG_FILE) {
        return "";
    }
    const KeptGame& thisGame = *ended.front();
    const KeptGame& best = *games.best();
    std::string line = "Your best of the last " + std::to_string(ended.size()) + ": ";
    // Compares addresses, so best() and ended() must point to the same stored objects.
    if (&best == &thisGame) {
        return line + "this game.";
    }
    const int place = games.placeOf(thisGame);
    return line + result(best) + " (" + best.name + "); this game is your " + ordinal(place) + ".";
}

std::string StandingLine::ofLogsBeside(const std::string& logPath) {
    const std::filesystem::path folder = std::filesystem::path(logPath).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    return of(KeptGames::inFolder(folder.empty() ? "." : folder.string()));
}
