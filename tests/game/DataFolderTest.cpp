// Where the game's data comes from: the first place that holds both monsters/ and sprites/, in
// the order working directory, installed beside the program, installed at the configured path;
// and where the installed game's log goes.

#include "start/DataFolder.h"
#include "start/LogPlace.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ChoiceCase {
    const char* name;
    // What each place holds: "both", "monsters", "sprites" or "" (nothing).
    const char* working;
    const char* beside;
    const char* configured;
    // The place chosen: "working", "beside", "configured" or "" (none).
    const char* chosen;
    // How many places were looked at.
    std::size_t looked;
};

// Needs nothing of its own; it exists to give the parameterised test its suite name and its case
// type.
class DataFolderChoice : public testing::TestWithParam<ChoiceCase> {};

// The folder itself is made even when it is to hold nothing, so a place can exist and still be
// passed over.
void fill(const fs::path& folder, const std::string& holds) {
    fs::create_directories(folder);
    if (holds == "both" || holds == "monsters") {
        fs::create_directories(folder / "monsters");
    }
    if (holds == "both" || holds == "sprites") {
        fs::create_directories(folder / "sprites");
    }
}

TEST_P(DataFolderChoice, TakesTheFirstPlaceHoldingBothFolders) {
    const ChoiceCase& c = GetParam();
    TempFolder root("dungeon-data-folder");
    const fs::path working = root.path / "play";
    // Only the program's path matters, and no file is made there. The relative path starts from
    // the folder the program is in: stage/games plus ../share/games/dungeon gives
    // stage/share/games/dungeon, the place beside it.
    const fs::path program = root.path / "stage" / "games" / "dungeon";
    const fs::path beside = root.path / "stage" / "share" / "games" / "dungeon";
    const fs::path configured = root.path / "usr" / "share" / "games" / "dungeon";
    fill(working, c.working);
    fill(beside, c.beside);
    fill(configured, c.configured);

    // The order of the arguments is the order of the search: the working directory, then the
    // program with its relative path, then the configured path.
    const DataFolder::Choice choice = DataFolder::choose(
        {working.string(), program.string(), "../share/games/dungeon", configured.string()});

    const std::string chosen = c.chosen;
    const std::string expected = chosen == "working"      ? working.string()
                                 : chosen == "beside"     ? beside.string()
                                 : chosen == "configured" ? configured.string()
                                                          : "";
    EXPECT_EQ(choice.folder, expected);
    EXPECT_EQ(choice.fromWorkingDirectory, chosen == "working");
    // The search stops at the first place that holds both folders, so this count shows that later
    // places were not touched.
    EXPECT_EQ(choice.looked.size(), c.looked);
    if (!choice.found()) {
        // With nothing found, all three places were looked at, and the text names them in that
        // order.
        EXPECT_EQ(choice.describeLooked(), working.string() + " nor from " + beside.string() +
                                               " nor from " + configured.string());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderChoice,
    testing::Values(
        ChoiceCase{"WorkingDirectoryFirst", "both", "both", "both", "working", 1},
        ChoiceCase{"InstalledBesideTheProgram", "", "both", "both", "beside", 2},
        ChoiceCase{"ConfiguredPathLast", "", "", "both", "configured", 3},
        ChoiceCase{"MonstersAloneDoNotCount", "monsters", "both", "", "beside", 2},
        ChoiceCase{"SpritesAloneDoNotCount", "both", "sprites", "monsters", "working", 1},
        ChoiceCase{"NeverOneFolderFromEachPlace", "monsters", "sprites", "monsters", "", 3},
        ChoiceCase{"NoDataAnywhere", "", "", "", "", 3}),
    [](const testing::TestParamInfo<ChoiceCase>& test) { return std::string(test.param.name); });

// From bin, ../share/dungeon leads to the same folder as the configured path. No place holds any
// data, so the search runs to its end, and the shared folder must still be listed once: two
// entries, not three.
TEST(DataFolderChoice, APlaceIsLookedAtOnce) {
    TempFolder root("dungeon-data-folder");
    const fs::path program = root.path / "bin" / "dungeon";
    const fs::path installed = root.path / "share" / "dungeon";
    const DataFolder::Choice choice = DataFolder::choose(
        {root.path.string(), program.string(), "../share/dungeon", installed.string()});
    EXPECT_EQ(choice.looked, (std::vector<std::string>{root.path.string(), installed.string()}));
}

// Install locations given as empty strings are left out of the search and do not appear among the
// places looked at.
TEST(DataFolderChoice, WithoutInstallLocationsOnlyTheWorkingDirectory) {
    TempFolder root("dungeon-data-folder");
    const DataFolder::Choice choice = DataFolder::choose({root.path.string(), "", "", ""});
    EXPECT_FALSE(choice.found());
    EXPECT_EQ(choice.looked, std::vector<std::string>{root.path.string()});
}

// The two settings that decide the log folder and the folder expected from them, empty when there
// is none.
struct LogPlaceCase {
    const char* name;
    const char* stateHome;
    const char* home;
    const char* folder;
};

class LogPlaceFolder : public testing::TestWithParam<LogPlaceCase> {};

// An absolute state home wins and loses its trailing slashes. A relative or empty one gives way to
// .local/state under the home, and with neither there is no folder. Only names are worked out
// here; nothing is created.
TEST_P(LogPlaceFolder, NamesTheStateFolder) {
    const LogPlaceCase& c = GetParam();
    EXPECT_EQ(LogPlace::folder({c.stateHome, c.home}), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, LogPlaceFolder,
    testing::Values(LogPlaceCase{"StateHomeFirst", "/s/state", "/home/p", "/s/state/dungeon"},
                    LogPlaceCase{"HomeWithoutStateHome", "", "/home/p",
                                 "/home/p/.local/state/dungeon"},
                    LogPlaceCase{"RelativeStateHomeIgnored", "state", "/home/p",
                                 "/home/p/.local/state/dungeon"},
                    LogPlaceCase{"NoHomeNoFolder", "", "", ""},
                    LogPlaceCase{"RootAsHome", "", "/", "/.local/state/dungeon"},
                    LogPlaceCase{"TrailingSlashes", "/s/state//", "/home/p", "/s/state/dungeon"}),
    [](const testing::TestParamInfo<LogPlaceCase>& test) { return std::string(test.param.name); });

TEST(LogPlaceMake, MakesMissingFoldersPrivateAndLeavesExistingOnesAlone) {
    TempFolder root("dungeon-log-place");
    // Sets 0755 explicitly, so that the folder which was there before can be told apart from the
    // 0700 ones made below it.
    fs::permissions(root.path, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    const fs::path folder = root.path / ".local" / "state" / "dungeon";
    ASSERT_TRUE(LogPlace::make(folder.string()));
    // Each level that was missing must be private, not just the last one.
    for (const fs::path& made : {root.path / ".local", root.path / ".local" / "state", folder}) {
        // The word struct is needed because a function named stat hides the type of the same name.
        struct stat status {};
        ASSERT_EQ(stat(made.c_str(), &status), 0);
        // The mask drops the file type bits and keeps the permissions.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    struct stat status {};
    ASSERT_EQ(stat(root.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    // A second call finds every folder in place and still counts as success.
    EXPECT_TRUE(LogPlace::make(folder.string()));
}

TEST(LogPlaceMake, FailsWhereAFileStandsAndNamesTheFolderNotMade) {
    TempFolder root("dungeon-log-place");
    const fs::path file = root.path / "state";
    // An empty file stands where the path needs a folder, so nothing can be made below it.
    std::FILE* made = std::fopen(file.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    std::string failed;
    EXPECT_FALSE(LogPlace::make((file / "dungeon" / "deeper").string(), &failed));
    // Two levels were missing. The one reported is the first that could not be made, not the full
    // path asked for, followed by the system's own text for the error.
    EXPECT_EQ(failed, (file / "dungeon").string() + ": Not a directory");
}

struct OpenCase {
    const char* name;
    // Arranges the state home (`home`) before the game's folder in it is opened.
    std::function<void(const fs::path& home)> arrange;
    // The end of the refusal ("" when the folder is taken).
    const char* refused;
    // Set for a case whose arrangement only root can carry out.
    bool needsRoot;
};

class LogPlaceOpen : public testing::TestWithParam<OpenCase> {};

// The game's own folder is a real folder of the player's, or the game keeps no log there.
TEST_P(LogPlaceOpen, TakesOnlyARealFolderOfThePlayers) {
    const OpenCase& c = GetParam();
    // Giving a folder away fails for an ordinary user, so the case is skipped there instead of
    // reported as broken.
    if (c.needsRoot && geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    TempFolder root("dungeon-log-place");
    // Not created here: whether it is missing, a link or a folder is up to the case's arrange.
    const fs::path home = root.path / "state";
    c.arrange(home);
    const std::string folder = (home / "dungeon").string();
    const LogPlace::Opened opened = LogPlace::open(folder);
    if (std::string(c.refused).empty()) {
        // Has to stop the test on failure, since the checks below need an open descriptor.
        ASSERT_GE(opened.folderFd, 0) << opened.problem;
        struct stat status {};
        // Asks through the descriptor and not by path, so the answer is about the folder that was
        // really opened.
        ASSERT_EQ(fstat(opened.folderFd, &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        // The opened descriptor belongs to the caller, so the test has to close it.
        close(opened.folderFd);
    } else {
        // A refusal gives no descriptor, so there is nothing to close, and the reason follows the
        // folder's path.
        EXPECT_EQ(opened.folderFd, -1);
        EXPECT_EQ(opened.problem, folder + ": " + c.refused);
    }
}

// A fatal assertion returns from its own function, which therefore must be void; it ends this
// helper but not the caller.
void touch(const fs::path& file) {
    std::FILE* made = std::fopen(file.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LogPlaceOpen,
    testing::Values(OpenCase{"MissingIsMade", [](const fs::path&) {}, "", false},
                    OpenCase{"StateHomeALinkOfThePlayers",
                             [](const fs::path& home) {
                                 fs::create_directories(home.string() + "-real");
                                 // The target comes first and the link second. A link is accepted
                                 // for the state home itself; only the game's own folder inside it
                                 // must be a real one.
                                 fs::create_directory_symlink(home.string() + "-real", home);
                             },
                             "", false},
                    OpenCase{"ALinkToAnotherFolder",
                             [](const fs::path& home) {
                                 fs::create_directories(home.string() + "-other");
                                 // The target is the player's own and already private, so the link
                                 // is the only thing left to refuse.
                                 fs::permissions(home.string() + "-other", fs::perms::owner_all);
                                 fs::create_directories(home);
                                 fs::create_directory_symlink(home.string() + "-other",
                                                              home / "dungeon");
                             },
                             "it is a symbolic link", false},
                    OpenCase{"AFile",
                             [](const fs::path& home) {
                                 fs::create_directories(home);
                                 touch(home / "dungeon");
                             },
                             "it is not a folder", false},
                    OpenCase{"AnotherUsersFolder",
                             [](const fs::path& home) {
                                 fs::create_directories(home / "dungeon");
                                 // The case runs only as root, so any other user id makes the
                                 // folder somebody else's.
                                 ASSERT_EQ(chown((home / "dungeon").c_str(), 65534, 65534), 0);
                             },
                             "it belongs to another user", true}),
    [](const testing::TestParamInfo<OpenCase>& test) { return std::string(test.param.name); });

// Takes the whole path from the home to the opened folder: the home is a file, so .local, the
// first level below it, is the one that fails and is named.
TEST(LogPlaceOpening, NamesTheFolderThatCouldNotBeMade) {
    TempFolder root("dungeon-log-place");
    const fs::path home = root.path / "home";
    touch(home);
    const LogPlace::Opened opened = LogPlace::open(LogPlace::folder({"", home.string()}));
    EXPECT_EQ(opened.folderFd, -1);
    EXPECT_EQ(opened.problem, "cannot make " + (home / ".local").string() + ": Not a directory");
}

} // namespace
