// The replay command the end line names: the tool beside the game by its name or its path, the
// data folder when the tool would not find it by itself, and every word quoted so that bash
// reads back the very bytes.

#include "start/ReplayCommand.h"
#include "start/ShellWord.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// What bash makes of `word`, run as bash runs a pasted line.
std::string readByBash(const std::string& word) {
    TempFolder folder("dungeon-shell-word");
    const fs::path script = folder.path / "line.sh";
    // The word goes into the line without quotes of its own, so bash applies its full quoting
    // rules to it. The %s copies the argument as it is and adds no newline, and a word that bash
    // wrongly split at a space would come back with the space gone. The unnamed stream closes at
    // the end of the statement, so the script is complete before bash opens it.
    std::ofstream(script, std::ios::binary) << "printf %s " << word << "\n";
    // popen runs its command through sh, which need not know the $'...' form, so bash is named
    // outright and finds the word in the script.
    FILE* bash = popen(("bash " + script.string()).c_str(), "r");
    std::string read;
    char buffer[256];
    // Output longer than the buffer arrives in several rounds. The buffer is not zero-terminated,
    // so the append must go by the count.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, bash)) > 0;) {
        read.append(buffer, got);
    }
    // pclose waits for bash and returns its status, so a word that leaves a quote open fails here
    // too.
    EXPECT_EQ(pclose(bash), 0) << word;
    return read;
}

TEST(ShellWord, QuotesOnlyWhatTheShellWouldReadOtherwiseAndGivesBackEveryByte) {
    const struct {
        std::string bytes;
        // Three forms are expected: a plain path stays bare, one with spaces, quotes, $ or nothing
        // at all goes into '...', and one with control or non-ASCII bytes goes into $'...' with
        // those bytes as \x and two digits. Bash reads at most two digits there, so \xffa is the
        // byte ff and then an a, while a C++ escape would swallow the a, which is why that literal
        // is split.
        std::string word;
    } cases[] = {
        {"/home/pat/.local/state/dungeon/dungeon.log",
         "/home/pat/.local/state/dungeon/dungeon.log"},
        {"/tmp/it's here/dungeon.log", "'/tmp/it'\\''s here/dungeon.log'"},
        {"/tmp/$HOME `x` *", "'/tmp/$HOME `x` *'"},
        {"", "''"},
        {"/tmp/caf\xc3\xa9/dungeon.log", "$'/tmp/caf\\xc3\\xa9/dungeon.log'"},
        {"/tmp/\xc3\xa9tat/dungeon", "$'/tmp/\\xc3\\xa9tat/dungeon'"},
        {"/tmp/a\nb", "$'/tmp/a\\x0ab'"},
        {"/tmp/\x1b]0;x\x07", "$'/tmp/\\x1b]0;x\\x07'"},
        {"/tmp/\xff"
         "a/it's \\",
         "$'/tmp/\\xffa/it\\'s \\\\'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellWord::of(c.bytes), c.word);
        // This also tests the table: an expected word that bash reads differently fails here.
        EXPECT_EQ(readByBash(ShellWord::of(c.bytes)), c.bytes) << c.word;
    }
}

void makeProgram(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // The stream creates no folders, so the parents come first, and it gives no execute
    // permission, which a PATH lookup asks for.
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, fs::perms::owner_all);
}

// An installed game, /usr/games/dungeon with its data in /usr/share/games/dungeon, in a temporary
// root; and a game built in a project, build/play/dungeon and build/play/tools/dungeon-replay.
class ReplayCommandFind : public testing::Test {
protected:
    ReplayCommandFind() {
        makeProgram(installedGame);
        makeProgram(root.path / "usr/games/dungeon-replay");
        // Only the installed data gets these two folders. The table still expects the project and
        // the player's own folder after --data.
        fs::create_directories(installedData / "monsters");
        fs::create_directories(installedData / "sprites");
        makeProgram(builtGame);
        makeProgram(root.path / "project/build/play/tools/dungeon-replay");
        makeProgram(root.path / "elsewhere/dungeon-replay");
    }

    ReplayCommand::Places places(const fs::path& game, const std::string& searchPath,
                                 const fs::path& data) const {
        // The values go by position. From usr/games the relative folder leads to
        // usr/share/games/dungeon, the installed data; from build/play it leads to nothing, and
        // the last folder is never created.
        return {game.string(), searchPath, data.string(), "../share/games/dungeon",
                (root.path / "nowhere").string()};
    }
    std::string in(const std::string& folder) const { return (root.path / folder).string(); }
    // As the command names it: the temporary folder may hold what the shell reads specially.
    std::string word(const std::string& folder) const { return ShellWord::of(in(folder)); }

    // Must stay above the three paths, since members are initialised in the order of declaration
    // and these read root.path.
    TempFolder root{"dungeon-replay-command"};
    const fs::path installedGame = root.path / "usr/games/dungeon";
    const fs::path installedData = root.path / "usr/share/games/dungeon";
    const fs::path builtGame = root.path / "project/build/play/dungeon";
};

TEST_F(ReplayCommandFind, NamesTheToolAsTheShellFindsItAndTheDataWhereTheToolWouldNot) {
    const std::string log = " /x/dungeon.log";
    const std::string builtTool = word("project/build/play/tools/dungeon-replay");
    const struct {
        const char* what;
        ReplayCommand::Places places;
        // The bare name is expected when the PATH leads to the tool beside the game, or when there
        // is no such tool; otherwise its path is.
        std::string command;
    } cases[] = {
        {"installed, on the PATH, its own data",
         places(installedGame, "/bin:" + in("usr/games"), installedData),
         "dungeon-replay --code" + log},
        {"installed, not on the PATH (root's on Debian)",
         places(installedGame, "/usr/sbin:/bin", installedData),
         word("usr/games/dungeon-replay") + " --code" + log},
        {"installed, another dungeon-replay first on the PATH",
         places(installedGame, in("elsewhere") + ":" + in("usr/games"), installedData),
         word("usr/games/dungeon-replay") + " --code" + log},
        {"installed, a relative entry of the PATH finds it from one folder only",
         places(installedGame, "../games", installedData),
         word("usr/games/dungeon-replay") + " --code" + log},
        {"installed, a folder of the player's own data",
         places(installedGame, in("usr/games"), root.path / "mine"),
         "dungeon-replay --code --data " + word("mine") + log},
        {"built by ./play in the project", places(builtGame, "/bin", root.path / "project"),
         builtTool + " --code --data " + word("project") + log},
        {"built, its tools/ folder on the PATH",
         places(builtGame, in("project/build/play/tools"), root.path / "project"),
         "dungeon-replay --code --data " + word("project") + log},
        {"no tool beside the game: by its name",
         places(root.path / "lonely/dungeon", "", installedData),
         "dungeon-replay --code --data " + word("usr/share/games/dungeon") + log},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplayCommand::find(c.places).forLog("--code", "/x/dungeon.log"), c.command)
            << c.what;
    }
}

TEST_F(ReplayCommandFind, QuotesTheToolTheDataAndTheLogForTheShell) {
    const fs::path cafe = root.path / "caf\xc3\xa9";
    fs::create_directories(cafe);
    // The tool moves along with the project, so builtGame no longer exists and the game's path is
    // built anew below.
    fs::rename(root.path / "project", cafe / "project");
    const ReplayCommand command =
        ReplayCommand::find(places(cafe / "project/build/play/dungeon", "/bin", cafe / "project"));
    // Opens a $' quote and leaves it open: each use below adds its own ending and the closing
    // quote. The bytes of the é are already written as escapes here.
    const std::string quoted = "$'" + in("caf\\xc3\\xa9/project");
    EXPECT_EQ(command.forLog("--watch", (cafe / "project/dungeon.log").string()),
              quoted + "/build/play/tools/dungeon-replay' --watch --data " + quoted + "' " +
                  quoted + "/dungeon.log'");
}

} // namespace
