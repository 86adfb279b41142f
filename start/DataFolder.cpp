/*
 * Picks the folder the game's data is read from by trying candidates in a fixed order and stopping
 * at the first that holds both data folders. The choice works only on the places passed in, while
 * ofThisProgram gathers the real ones from the process and the build.
 */
#include "start/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The build names the install locations; a build without them looks in the working
// directory alone.
#ifndef DUNGEON_DATA_BESIDE_PROGRAM
#define DUNGEON_DATA_BESIDE_PROGRAM ""
#endif
#ifndef DUNGEON_DATA_CONFIGURED
#define DUNGEON_DATA_CONFIGURED ""
#endif

bool DataFolder::holdsData(const std::string& folder) {
    std::error_code error;
    // With an error code passed, a missing or unreadable folder counts as no data instead of
    // throwing.
    return fs::is_directory(fs::path(folder) / "monsters", error) &&
           fs::is_directory(fs::path(folder) / "sprites", error);
}

DataFolder::Choice DataFolder::choose(const Places& places) {
    Choice choice;
    // Once a folder is found, later calls do nothing, so the chosen folder is the last one in the
    // looked list. Repeats are recognised by their text alone.
    const auto consider = [&choice](const std::string& folder) {
        if (folder.empty() || choice.found() ||
            std::find(choice.looked.begin(), choice.looked.end(), folder) != choice.looked.end()) {
            return;
        }
        choice.looked.push_back(folder);
        if (holdsData(folder)) {
            choice.folder = folder;
        }
    };
    consider(places.workingDirectory);
    // Has to be read before the other places are considered, as found() is true for those too.
    choice.fromWorkingDirectory = choice.found();
    if (!places.program.empty() && !places.besideProgram.empty()) {
        // A program at /opt/bin/game with ../share/game gives /opt/share/game. The path is tidied
        // as text, without following links on disk.
        consider((fs::path(places.program).parent_path() / places.besideProgram)
                     .lexically_normal()
                     .string());
    }
    consider(places.configured);
    return choice;
}

std::string DataFolder::Choice::describeLooked() const {
    std::string said;
    for (const std::string& folder : looked) {
        said += (said.empty() ? "" : " nor from ") + folder;
    }
    return said;
}

DataFolder::Places DataFolder::ofThisProgram() {
    Places places;
    std::error_code error;
    places.workingDirectory = fs::current_path(error).string();
    if (error) {
        places.workingDirectory = ".";
    }
    places.program = fs::read_symlink("/proc/self/exe", error).string();
    if (error) {
        places.program.clear();
    }
    places.besideProgram = DUNGEON_DATA_BESIDE_PROGRAM;
    places.configured = DUNGEON_DATA_CONFIGURED;
    return places;
}
