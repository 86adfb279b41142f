#pragma once

#include "engine/core/SignalWatch.h"
#include "engine/graphics/Display.h"
#include "engine/input/Keyboard.h"

#include <memory>
#include <string>

namespace engine {
class Clock;
} // namespace engine
class DungeonScene;
class KeyHint;

// The game's one start-up and shut-down. The terminal game, the simulator, the replay tool,
// the fuzz target and the tests all start the game here, so each plays the whole real game;
// only what a Setup holds differs between them.
//
// Starting, in this order: seed the C library's generator; enter the data folder; start the
// log (every line flushed) with the seed and rules lines first; start the game manager on the
// given backends (on failure: "Failed to start game manager", the manager shut down, nothing
// else created); start the scene manager; push the walk of 60 steps (which forms the party);
// add the key hint; start the monster manager (which loads the catalogue) and ask once more
// for the centaur. Signals that came meanwhile are acted on before and after the loading.
class GameStartup {
public:
    static constexpr int WALK_LENGTH = 60;
    static constexpr int FRAME_TIME = 30;

    struct Setup {
        unsigned seed = 0;
        std::unique_ptr<engine::Display> display;
        std::unique_ptr<engine::Keyboard> keyboard;
        // Null: the process's signals are left alone.
        std::unique_ptr<engine::SignalWatch> signalWatch;
        // Not owned; null: the steady clock.
        engine::Clock* clock = nullptr;
        bool drawing = true;
        // The game's own log, to the file the log manager names. Off: the caller keeps its own
        // log (or none) and writes the log header itself if it wants one (writeLogHeader).
        bool startLog = true;
        // How many earlier games' logs the started log keeps beside it (dungeon.log.1 ...).
        int keptLogs = 0;
        // The folder that holds monsters/ and sprites/, entered before anything is read (the
        // log then lies beside the data); empty: the working directory.
        std::string dataFolder;
        // The installed game, with no dataFolder: when the working directory does not hold the
        // data, the installed data folder is entered instead, and the log goes to the player's
        // state folder (start/DataFolder.h, start/LogPlace.h).
        bool findInstalledData = false;
        // Say on stderr, in one line each, a refused log and a game that cannot start.
        bool reportOnStderr = false;
        // Draw every frame the loop lets pass unseen and end the game when one differs from
        // the frame shown before it (an object broke its promise of no change).
        bool checkPromises = false;
    };

    enum class Status {
        Ready,
        NoDataFolder,
        EngineFailed,
        NoMonsters,
    };

    explicit GameStartup(Setup setup);
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    Status getStatus() const { return status; }
    bool isReady() const { return status == Status::Ready; }
    // One sentence on why the game could not start; empty when it could.
    const std::string& getError() const { return error; }
    DungeonScene* getWalk() const { return walk; }
    // The bottom row's key hint, whose keys a front end may offer as buttons; null when the
    // game could not start.
    const KeyHint* getKeyHint() const { return keyHint; }
    KeyHint* getKeyHint() { return keyHint; }
    // The exit status of a game that could not start: -1 when the engine could not, 1 without
    // data.
    int failureStatus() const;

    // The log's first lines, as every game writes them: the seed line, then the rules line
    // (record/RulesLine.h) with the digest of the monster data in the working directory.
    static void writeLogHeader(unsigned seed);

    // The terminal game: runs the frame loop at the game's pace, then writes the state line of
    // a game left, shuts the game manager down and writes "Game shutting down". Gives the process's
    // exit status. The scene, party and monster managers stay up: the process ends here.
    int play();
    // Sessions that start the game again in the same process: everything started is shut
    // down and the world emptied.
    void tearDown();

private:
    void start(Setup& setup);
    void fail(Status why, std::string sentence, bool reportOnStderr);

    Status status = Status::Ready;
    std::string error;
    DungeonScene* walk = nullptr;
    KeyHint* keyHint = nullptr;
    bool ownsLog = false;
    bool checkPromises = false;
    bool torn = false;
};
