#include "start/GameStartup.h"

#include "catalogue/MonsterManager.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "engine/core/ReplayLines.h"
#include "engine/core/SignalWatch.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/Keyboard.h"
#include "record/RulesLine.h"
#include "record/StateLine.h"
#include "scenes/KeyHint.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"
#include "start/DataFolder.h"
#include "start/LogPlace.h"
#include "start/MonsterDigest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

std::string workingDirectory() {
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    return error ? std::string("the working directory") : path;
}

// Said as the process ends, after the terminal is given back (its own handler, registered
// later, runs first): a log cut short is no record of the game.
void sayWhenTheLogWasCutShort() {
    const LogManager& log = LogManager::getInstance();
    if (!log.getWriteError().empty()) {
        std::fprintf(stderr, "dungeon: the log could not be written to the end: %s: %s.\n",
                     printableText(log.getLogFileName()).c_str(), log.getWriteError().c_str());
    }
}

} // namespace

GameStartup::GameStartup(Setup setup) : checkPromises(setup.checkPromises) {
    start(setup);
}

void GameStartup::start(Setup& setup) {
    std::srand(setup.seed);
    // Where the failure to load any monster says the game looked; empty: the working directory.
    std::string placesLooked;
    // Why the player's state folder cannot hold the log; empty when it can.
    std::string logFolderRefused;
    if (setup.findInstalledData && setup.dataFolder.empty()) {
        const DataFolder::Choice choice = DataFolder::choose(DataFolder::ofThisProgram());
        if (!choice.fromWorkingDirectory) {
            setup.dataFolder = choice.folder;
            if (!choice.found()) {
                placesLooked = choice.describeLooked();
            }
            const LogPlace::Opened place =
                LogPlace::open(LogPlace::folder(LogPlace::ofThisProcess()));
            if (place.folderFd >= 0) {
                LogManager::getInstance().setLogFile(place.folderFd, place.folder,
                                                     LogPlace::LOG_FILE);
            } else {
                logFolderRefused = place.problem;
                LogManager::getInstance().startWithout(place.problem);
            }
        }
    }
    if (!setup.dataFolder.empty() && chdir(setup.dataFolder.c_str()) != 0) {
        fail(Status::NoDataFolder,
             "cannot enter the data folder '" + printableText(setup.dataFolder) + "'",
             setup.reportOnStderr);
        return;
    }

    LogManager& log = LogManager::getInstance();
    if (setup.startLog) {
        ownsLog = true;
        log.setKeptLogs(setup.keptLogs);
        // Said once, while the terminal still shows it; the game plays on without a log. Every
        // path said may hold any byte of the player's environment.
        if (!logFolderRefused.empty()) {
            if (setup.reportOnStderr) {
                std::fprintf(stderr, "dungeon: playing without a log: %s.\n",
                             printableText(logFolderRefused).c_str());
            }
        } else if (log.startUp() != 0) {
            if (setup.reportOnStderr) {
                std::fprintf(stderr, "dungeon: playing without a log: %s: %s.\n",
                             printableText(log.getLogFileName()).c_str(),
                             printableText(log.getError()).c_str());
            }
        } else if (setup.reportOnStderr) {
            if (!log.getKeptLogsProblem().empty()) {
                std::fprintf(stderr,
                             "dungeon: an earlier game's log was dropped, not kept as %s.\n",
                             printableText(log.getKeptLogsProblem()).c_str());
            }
            static const bool registered = std::atexit(sayWhenTheLogWasCutShort) == 0;
            (void)registered;
        }
        log.setFlush(true);
        writeLogHeader(setup.seed);
    }

    GameManager& game = GameManager::getInstance();
    game.setBackends(std::move(setup.display), std::move(setup.keyboard));
    if (setup.signalWatch) {
        game.setSignalWatch(std::move(setup.signalWatch));
    }
    game.setClock(setup.clock);
    game.setDrawing(setup.drawing);
    if (game.startUp() != 0) {
        log.writeLog("Failed to start game manager");
        game.shutDown();
        fail(Status::EngineFailed, "cannot start: " + game.getStartError(), setup.reportOnStderr);
        return;
    }
    GraphicsManager::getInstance().setFoldableRows(ScreenLayout::foldableRows());

    // A signal that came while the terminal was being set up is acted on before, and one that
    // comes during the loading of the monsters after, the work.
    game.actOnSignals();
    SceneManager::getInstance().startUp();
    walk = new DungeonScene(WALK_LENGTH);
    SceneManager::push(walk);
    keyHint = new KeyHint();

    MonsterManager& monsters = MonsterManager::getInstance();
    monsters.startUp();
    // Changes nothing when the catalogue already holds the centaur.
    monsters.loadMonster("monsters\\stat-centaur.txt", "sprites\\mon-centaur-spr.txt", "centaur",
                         engine::Color::WHITE);
    game.actOnSignals();

    // Without a single monster the first battle could not be fought: say so and stop here.
    if (monsters.getCount() == 0) {
        // A folder name may hold any byte, escape sequences included.
        const std::string where =
            printableText(placesLooked.empty() ? workingDirectory() : placesLooked);
        log.writeLog("ERROR: No monster could be loaded from %s", where.c_str());
        game.shutDown();
        keyHint = nullptr;
        fail(Status::NoMonsters,
             "no monster could be loaded from " + where +
                 "; start the game in the folder that holds monsters/ and sprites/",
             setup.reportOnStderr);
    }
}

void GameStartup::writeLogHeader(unsigned seed) {
    LogManager& log = LogManager::getInstance();
    log.writeLog("%s", ReplayLines::seedLine(seed).c_str());
    RulesLine rules;
    rules.monsters = MonsterDigest::ofWorkingDirectory();
    log.writeLog("%s", rules.text().c_str());
}

void GameStartup::fail(Status why, std::string sentence, bool reportOnStderr) {
    status = why;
    error = std::move(sentence);
    if (reportOnStderr) {
        std::fprintf(stderr, "dungeon: %s.\n", error.c_str());
    }
}

int GameStartup::failureStatus() const {
    return status == Status::EngineFailed ? -1 : 1;
}

int GameStartup::play() {
    if (!isReady()) {
        return failureStatus();
    }
    GameManager& game = GameManager::getInstance();
    if (checkPromises) {
        game.setPromiseCheck(GameManager::PromiseChecking::EndGame);
    }
    game.run(FRAME_TIME);
    // The loop returns when the player has left with q then y: the game's last state line.
    StateLine::afterLeaving();
    game.shutDown();
    LogManager::getInstance().writeLog("%s", ReplayLines::SHUTDOWN_LINE.data());
    return 0;
}

void GameStartup::tearDown() {
    if (torn) {
        return;
    }
    torn = true;
    keyHint = nullptr;
    if (status == Status::Ready || status == Status::NoMonsters) {
        SceneManager::getInstance().shutDown();
        MonsterManager::getInstance().shutDown();
        PartyManager::getInstance().shutDown();
    }
    if (status == Status::Ready) {
        GameManager::getInstance().shutDown();
    }
    if (ownsLog) {
        LogManager::getInstance().shutDown();
    }
}
