// The game's one start-up: what a started game holds, its log's first lines, and each way a
// start can fail with what it leaves behind.

#include "start/GameStartup.h"
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"
#include "record/RulesLine.h"
#include "scenes/SceneManager.h"
#include "start/MonsterDigest.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Starts the game from a given data folder with its log in a folder of the test's own, and
// puts everything back (working directory, managers, log) afterwards.
class StartedGame {
public:
    // The current folder is read before startup is built, since a start moves the program into the
    // data folder.
    StartedGame(const std::string& dataFolder, bool withDisplay)
        : previous(fs::current_path()), startup(setup(dataFolder, withDisplay)) {}
    // The body runs while the members still exist. The log name and the old folder come back after
    // tearDown(), so the next test starts where this one did.
    ~StartedGame() {
        startup.tearDown();
        LogManager::getInstance().setLogFileName(DEFAULT_LOG_FILE);
        fs::current_path(previous);
    }
    // A copy would tear down the same game twice.
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // A log that was never created reads as empty text; the case without a data folder counts on
    // that.
    std::vector<std::string> logLines() const {
        std::ifstream in(logFile());
        return splitLines(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::string screen() const { return display ? display->getText() : ""; }

    // Order matters: setup() runs to build startup and uses logFolder and display, so both must be
    // declared above it. Below it, display's nullptr would overwrite the pointer setup() stored.
    TempFolder logFolder{"dungeon-startup"};
    // Not owned: the display belongs to the setup handed to the start-up. Null when the test asked
    // for none.
    MemoryDisplay* display = nullptr;
    fs::path previous;
    GameStartup startup;

private:
    std::string logFile() const { return (logFolder.path / "dungeon.log").string(); }
    GameStartup::Setup setup(const std::string& dataFolder, bool withDisplay) {
        // Set before the start-up is built, so that the log's first line already goes to the
        // test's folder.
        LogManager::getInstance().setLogFileName(logFile());
        GameStartup::Setup setup;
        setup.seed = 4242;
        if (withDisplay) {
            auto memory = std::make_unique<MemoryDisplay>(80, 41);
            // Taken before the move, which leaves memory empty.
            display = memory.get();
            setup.display = std::move(memory);
        }
        setup.keyboard = std::make_unique<ScriptedKeyboard>();
        setup.dataFolder = dataFolder;
        return setup;
    }
};

} // namespace

TEST(GameStartup, StartsTheWholeGameWithTheSeedAndRulesFirstInItsLog) {
    StartedGame game(GAME_DATA_DIR, true);
    ASSERT_TRUE(game.startup.isReady()) << game.startup.getError();
    EXPECT_EQ(SceneManager::peek(), game.startup.getWalk());
    EXPECT_EQ(MonsterManager::getInstance().getCount(), 8);

    GameManager::getInstance().runFrames(1);
    // The walk's bar and the key hint are both on the first screen.
    EXPECT_NE(game.screen().find("*!"), std::string::npos) << game.screen();
    EXPECT_NE(game.screen().find("q quit"), std::string::npos) << game.screen();
    const auto lines = game.logLines();
    // Stops the test here if the log is short, since lines[1] is read below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Random seed 4242");
    // The rules line, with the digest of the monster data the game plays with.
    RulesLine rules;
    ASSERT_TRUE(RulesLine::parse(lines[1], rules)) << lines[1];
    EXPECT_EQ(rules.text(), lines[1]);
    EXPECT_EQ(rules.refusal(), "");
    // The digest is taken from the working directory, so game must still be alive: its destructor
    // goes back to the old folder.
    EXPECT_EQ(rules.monsters, MonsterDigest::ofWorkingDirectory());
}

TEST(GameStartup, AFailedStartSaysWhyAndLeavesNothingStarted) {
    TempFolder empty("dungeon-no-data");
    struct Case {
        const char* what;
        std::string dataFolder;
        bool withDisplay;
        GameStartup::Status status;
        int exitStatus;
        std::string lastLogLine; // empty: no log at all
        std::string error;
        bool walkBuilt;
    };
    // The starts fail at different depths. Without a data folder there is no log, without a
    // display there is a log but no walk, and without monsters the walk is already on the scene
    // stack.
    const Case cases[] = {
        {"no display", GAME_DATA_DIR, false, GameStartup::Status::EngineFailed, -1,
         "Failed to start game manager", "cannot start: ", false},
        {"no monster in the folder", empty.path.string(), true, GameStartup::Status::NoMonsters, 1,
         "ERROR: No monster could be loaded from " + fs::canonical(empty.path).string(),
         "no monster could be loaded from ", true},
        {"no such data folder", "/nonexistent/dungeon-data", true,
         GameStartup::Status::NoDataFolder, 1, "", "cannot enter the data folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartedGame game(c.dataFolder, c.withDisplay);
        EXPECT_EQ(game.startup.getStatus(), c.status);
        EXPECT_EQ(game.startup.play(), c.exitStatus);
        // rfind from position 0 matches at the start alone, so the case gives the fixed beginning
        // and the rest may vary.
        EXPECT_EQ(game.startup.getError().rfind(c.error, 0), 0u) << game.startup.getError();
        const auto lines = game.logLines();
        if (c.lastLogLine.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), c.lastLogLine);
        }
        EXPECT_EQ(SceneManager::peek() != nullptr, c.walkBuilt);
    }
}
