/*
 * Builds the command from facts held in Places. ofThisGame collects them from this process, find
 * settles which tool to name and whether the data folder must be given, and forLog joins both with
 * an option and a log. File checks report through an error code that is not read, so a path that
 * cannot be examined counts as no match.
 */
#include "start/ReplayCommand.h"

#include "start/DataFolder.h"
#include "start/ShellWord.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool isProgram(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// Compares the files themselves, so a link or another spelling of the path matches. An empty or
// missing path never does.
bool sameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    return !one.empty() && !other.empty() && fs::equivalent(one, other, error);
}

// The file the shell runs for `name`: the first entry of the PATH that holds it.
std::string foundOnPath(const std::string& searchPath, const std::string& name) {
    // The bound includes the end, so an entry after a trailing colon is still visited. "/a:/b"
    // gives entries at 0 and 3, then from becomes 6 and the loop stops.
    for (std::size_t from = 0; from <= searchPath.size();) {
        std::size_t colon = searchPath.find(':', from);
        if (colon == std::string::npos) {
            colon = searchPath.size();
        }
        const std::string entry = searchPath.substr(from, colon - from);
        from = colon + 1;
        if (!entry.empty() && entry.front() == '/' && isProgram(fs::path(entry) / name)) {
            return (fs::path(entry) / name).string();
        }
    }
    return "";
}

} // namespace

ReplayCommand ReplayCommand::find(const Places& places) {
    ReplayCommand command;
    const fs::path gameFolder = fs::path(places.program).parent_path();
    std::string toolPath;
    for (const fs::path& candidate : {gameFolder / TOOL_NAME, gameFolder / "tools" / TOOL_NAME}) {
        // With no known program path the candidates would be relative and match files in the
        // working directory.
        if (!places.program.empty() && isProgram(candidate)) {
            toolPath = candidate.lexically_normal().string();
            break;
        }
    }
    // The bare name is kept only if the shell's first hit is this very file; another copy earlier
    // on the PATH forces the full path.
    if (!toolPath.empty() && !sameFile(foundOnPath(places.searchPath, TOOL_NAME), toolPath)) {
        command.tool = ShellWord::of(toolPath);
    }
    // What the tool reads when it is started in a folder without data.
    DataFolder::Places toolPlaces;
    // The data folder beside a program is relative to that program, so a tool in tools/ may find
    // other data than the game does. Without a tool, one beside the game is assumed.
    toolPlaces.program = !toolPath.empty()        ? toolPath
                         : places.program.empty() ? std::string()
                                                  : (gameFolder / TOOL_NAME).string();
    toolPlaces.besideProgram = places.dataBesideProgram;
    toolPlaces.configured = places.dataConfigured;
    if (!sameFile(DataFolder::choose(toolPlaces).folder, places.dataFolder)) {
        command.dataFolder = places.dataFolder;
    }
    return command;
}

ReplayCommand ReplayCommand::ofThisGame() {
    const DataFolder::Places game = DataFolder::ofThisProgram();
    Places places;
    places.program = game.program;
    if (const char* searchPath = std::getenv("PATH")) {
        places.searchPath = searchPath;
    }
    places.dataFolder = game.workingDirectory;
    places.dataBesideProgram = game.besideProgram;
    places.dataConfigured = game.configured;
    return find(places);
}

// The tool is already a shell word and must not be quoted again; the folder is kept raw and quoted
// here.
std::string ReplayCommand::forLog(const std::string& option, const std::string& log) const {
    std::string line = tool + " " + option;
    if (!dataFolder.empty()) {
        line += " --data " + ShellWord::of(dataFolder);
    }
    return line + " " + ShellWord::of(log);
}
