/*
 * Builds the text that lists a folder's kept games and returns it as one string, printing nothing
 * itself. The heading and column titles come first, then the best game's row, then the other rows
 * in the order the kept games hold them. Logs of another kind and the hint on watching are
 * gathered apart, so that they end up below the table.
 */
#include "tools/replay/GamesTable.h"

#include "engine/core/PrintableText.h"
#include "record/StateLineFormat.h"

#include <cstdio>
#include <ctime>

namespace {

// Log, date, seed, end, step, gold, each member's health in the party's order.
constexpr const char* ROW_FORMAT = "  %-13s %-16s  %10s  %-4s %4s %6s  %s";

// A time that localtime_r cannot convert gives an empty text: the column stays blank and the row
// is kept.
std::string date(std::time_t when) {
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&when, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    }
    return text;
}

// `how` is read only for a game of kind Ended; the other kinds return before it is dereferenced.
std::string ending(const KeptGame& game) {
    if (game.kind != KeptGame::Kind::Ended) {
        return "cut";
    }
    return *game.how == GameEnd::How::Quit ? "left"
                                           : std::string(StateLineFormat::howWord(*game.how));
}

std::string row(const KeptGame& game) {
    std::string health;
    for (int member : game.party.health) {
        health += (health.empty() ? "" : " ") + std::to_string(member);
    }
    if (!game.hasState) {
        health.clear();
    }
    // Text past 159 characters is cut. The newline is added afterwards, so even a cut row ends its
    // line.
    char text[160];
    std::snprintf(text, sizeof text, ROW_FORMAT, game.name.c_str(), date(game.date).c_str(),
                  std::to_string(game.seed).c_str(), ending(game).c_str(),
                  std::to_string(game.party.step).c_str(), std::to_string(game.party.gold).c_str(),
                  health.c_str());
    return std::string(text) + "\n";
}

} // namespace

std::string GamesTable::of(const KeptGames& games, const std::string& folder) {
    const std::string shownFolder = engine::printableText(folder);
    std::string members;
    for (const Recruit& founder : FOUNDERS) {
        members += (members.empty() ? "" : ", ") + std::string(founder.name);
    }
    std::string table =
        "Your games in " + shownFolder + ", the best first (health: " + members + "):\n";
    char text[160];
    std::snprintf(text, sizeof text, ROW_FORMAT, "log", "date", "seed", "end", "step", "gold",
                  "health");
    table += std::string(text) + "\n";
    const KeptGame* best = games.best();
    if (best != nullptr) {
        table += row(*best);
    }
    std::string foreign;
    // The best game is recognised by its address, so another game with equal results still gets
    // its row. This needs best() to point into the same list as getGames().
    for (const KeptGame& game : games.getGames()) {
        if (game.kind == KeptGame::Kind::Foreign) {
            foreign += "  " + game.name + " is not a log of this game: left out.\n";
        } else if (&game != best) {
            table += row(game);
        }
    }
    if (games.getGames().empty()) {
        table += "  (no game kept here yet)\n";
    }
    // A folder that holds only cut or foreign logs gets no hint.
    if (!games.ended().empty()) {
        foreign += "Watch one again: dungeon-replay --watch " + shownFolder + "/LOG\n";
    }
    return table + foreign;
}
