// The dungeon walk: start the engine, form the party, load the monsters and play.
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "engine/core/ReplayLines.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/terminal/CursesDisplay.h"
#include "engine/terminal/CursesKeyboard.h"
#include "engine/terminal/TerminalSignals.h"
#include "scenes/KeyHint.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int WALK_LENGTH = 60;
constexpr int FRAME_TIME = 30;

std::string workingDirectory() {
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    return error ? std::string("the working directory") : path;
}

} // namespace

int main() {
    const auto seed = static_cast<unsigned>(std::time(nullptr));
    std::srand(seed);

    LogManager& log = LogManager::getInstance();
    if (log.startUp() != 0) {
        // Said once, while the terminal still shows it; the game plays on without a log.
        std::fprintf(stderr, "dungeon: playing without a log: %s: %s.\n",
                     log.getLogFileName().c_str(), log.getError().c_str());
    }
    log.setFlush(true);
    log.writeLog(SEED_LINE_FORMAT, seed);

    GameManager& game = GameManager::getInstance();
    game.setBackends(std::make_unique<CursesDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS),
                     std::make_unique<CursesKeyboard>());
    game.setSignalWatch(std::make_unique<TerminalSignals>());
    if (game.startUp() != 0) {
        log.writeLog("Failed to start game manager");
        game.shutDown();
        std::fprintf(stderr, "dungeon: cannot start: %s.\n", game.getStartError().c_str());
        return -1;
    }
    GraphicsManager::getInstance().setFoldableRows(ScreenLayout::foldableRows());

    // A signal that came while the terminal was being set up is acted on before, and one
    // that comes during the loading of the monsters after, the work.
    game.actOnSignals();
    SceneManager::getInstance().startUp();
    SceneManager::push(new DungeonScene(WALK_LENGTH));
    new KeyHint();

    MonsterManager& monsters = MonsterManager::getInstance();
    monsters.startUp();
    monsters.loadMonster("monsters\\stat-centaur.txt", "sprites\\mon-centaur-spr.txt", "centaur",
                         7);

    game.actOnSignals();

    // Without a single monster the first battle could not be fought: say so and stop here.
    if (monsters.getCount() == 0) {
        // A folder name may hold any byte, escape sequences included.
        const std::string where = printableText(workingDirectory());
        log.writeLog("ERROR: No monster could be loaded from %s", where.c_str());
        game.shutDown();
        std::fprintf(stderr,
                     "dungeon: no monster could be loaded from %s; start the game in the folder "
                     "that holds monsters/ and sprites/.\n",
                     where.c_str());
        return 1;
    }

    // The e2e games check every frame the loop lets pass unseen (see PromiseCheck).
    if (std::getenv("DUNGEON_CHECK_PROMISES") != nullptr) {
        game.setPromiseCheck(GameManager::PromiseChecking::EndGame);
    }
    game.run(FRAME_TIME);

    game.shutDown();
    log.writeLog("Game shutting down");
    return 0;
}
