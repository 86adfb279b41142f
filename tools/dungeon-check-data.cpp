// Checks the game's data files with the game's own loader: every monster stat file and sprite
// file the game loads at start-up, against the same rules and the same limits.
//
//   dungeon-check-data [FOLDER]     FOLDER holds monsters/ and sprites/ (default: .)
//
// Prints one line per problem (the file, the line and what is wrong or which limit it
// passes; for a name or description the game cannot draw, the column too) and exits with
// status 1 when there is any; 2 when it cannot run.

#include "catalogue/MonsterManager.h"
#include "engine/core/LogManager.h"
#include "tools/check/StatText.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The problem the loader reported for one monster, from the lines it wrote: the first error
// line, which names the file and the line (a limit's line comes before the general "Could
// not load" line). The end marker's error names neither, so the file is added.
std::string problemOf(const MonsterManager::CatalogueEntry& entry,
                      const std::vector<std::string>& logged) {
    for (size_t i = 0; i < logged.size(); ++i) {
        const std::string& line = logged[i];
        if (line == "ERROR: No eof in monster stat") {
            // The line beside it, when there is one, says why: the file's line ends.
            if (i + 1 < logged.size() && startsWith(logged[i + 1], "ERROR: " + entry.statFile)) {
                return logged[i + 1].substr(7);
            }
            return entry.statFile + " line " + std::to_string(MonsterManager::EOF_LINE) +
                   ": no eof line";
        }
        if (startsWith(line, "ERROR: ")) {
            return line.substr(7);
        }
    }
    return entry.statFile + ": not loaded";
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && startsWith(argv[1], "-"))) {
        std::fprintf(stderr, "usage: dungeon-check-data [FOLDER]\n");
        return 2;
    }
    const std::string folder = argc == 2 ? argv[1] : ".";
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "dungeon-check-data: cannot enter %s\n", folder.c_str());
        return 2;
    }
    // The loader's lines are heard, not written: no log file is opened.
    std::vector<std::string> logged;
    engine::LogManager& log = engine::LogManager::getInstance();
    log.setLineListener([&logged](const std::string& line) { logged.push_back(line); });

    MonsterManager& catalogue = MonsterManager::getInstance();
    catalogue.startUpEmpty();
    int problems = 0;
    int monsters = 0;
    for (const MonsterManager::CatalogueEntry& entry : MonsterManager::getCatalogue()) {
        ++monsters;
        logged.clear();
        if (!catalogue.loadMonster(entry.statFile, entry.spriteFile, entry.label, entry.color)) {
            std::printf("%s\n", problemOf(entry, logged).c_str());
            ++problems;
        } else if (const std::string text = StatText::firstUndrawable(entry.statFile);
                   !text.empty()) {
            std::printf("%s\n", text.c_str());
            ++problems;
        }
    }
    catalogue.shutDown();
    log.setLineListener({});

    if (problems > 0) {
        return 1;
    }
    std::printf("ok: the %d monsters load, each within the screen's limits\n", monsters);
    return 0;
}
