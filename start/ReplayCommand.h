#pragma once

#include <string>

// The dungeon-replay command that plays the log of the game just played, as the player can
// run it from the shell that started the game and from any other folder: the tool that sits
// beside the game (installed beside it, or built into tools/ beside it) by its name when the
// shell's PATH finds that very file, else by its path; with --data naming the game's data
// folder unless the tool finds that folder by itself from a folder without data (the
// installed data). Every word is quoted for bash byte for byte (start/ShellWord.h).
class ReplayCommand {
public:
    struct Places {
        // The running game's own path, links resolved; empty when it cannot be known.
        std::string program;
        // $PATH as the game was given it; relative entries find a tool only from one folder
        // and do not count.
        std::string searchPath;
        // The folder the game read monsters/ and sprites/ from, absolute.
        std::string dataFolder;
        // The installed data folder, relative to the program's folder, and absolute
        // (start/DataFolder.h): what the tool finds by itself.
        std::string dataBesideProgram;
        std::string dataConfigured;
    };

    static constexpr const char* TOOL_NAME = "dungeon-replay";

    // The tool by its name, with no data folder to name.
    ReplayCommand() = default;
    static ReplayCommand find(const Places& places);
    // For this process, whose working directory is the game's data folder.
    static ReplayCommand ofThisGame();

    // "TOOL OPTION [--data FOLDER] LOG".
    std::string forLog(const std::string& option, const std::string& log) const;

private:
    // A shell word.
    std::string tool = TOOL_NAME;
    // Empty: the tool finds the data by itself.
    std::string dataFolder;
};
