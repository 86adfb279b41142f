#pragma once

#include <string>
#include <vector>

// Where the game's data, monsters/ and sprites/, comes from. A folder counts only when it holds
// both: the two are always read from one folder, never one from here and one from there. In
// this order: the working directory (a game played in the project folder, or in a folder of
// the player's own data, reads that); the installed data folder found from the program's own
// place (so a staged or moved install finds its data); the installed data folder at the path
// the build was configured with.
class DataFolder {
public:
    struct Places {
        std::string workingDirectory;
        // The running program's own path, links resolved; empty when it cannot be known.
        std::string program;
        // The installed data folder, relative to the program's folder.
        std::string besideProgram;
        // The installed data folder, absolute.
        std::string configured;
    };

    struct Choice {
        // Empty when no folder holds the data.
        std::string folder;
        bool fromWorkingDirectory = false;
        // Every folder looked at, in the order looked, each once.
        std::vector<std::string> looked;

        bool found() const { return !folder.empty(); }
        // "A nor from B nor from C": the places looked, for "no monster could be loaded from".
        std::string describeLooked() const;
    };

    static bool holdsData(const std::string& folder);
    static Choice choose(const Places& places);
    // This process's working directory and program, and the install locations it was built
    // with.
    static Places ofThisProgram();
};
