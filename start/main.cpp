// The dungeon walk: start the engine, form the party, load the monsters and play.
#include "catalogue/MonsterManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "scenes/KeyHint.h"
#include "scenes/SceneManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

constexpr int WALK_LENGTH = 60;
constexpr int FRAME_TIME = 30;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 41;

std::string workingDirectory() {
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    return error ? std::string("the working directory") : path;
}

} // namespace

int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    LogManager& log = LogManager::getInstance();
    if (log.startUp() != 0) {
        // Said once, while the terminal still shows it; the game plays on without a log.
        std::fprintf(stderr, "dungeon: playing without a log: %s: %s.\n",
                     log.getLogFileName().c_str(), log.getError().c_str());
    }
    log.setFlush(true);

    GameManager& game = GameManager::getInstance();
    game.setScreenSize(SCREEN_COLUMNS, SCREEN_ROWS);
    if (game.startUp() != 0) {
        log.writeLog("Failed to start game manager");
        game.shutDown();
        std::fprintf(stderr, "dungeon: cannot start: %s.\n", game.getStartError().c_str());
        return -1;
    }

    SceneManager::getInstance().startUp();
    SceneManager::push(new DungeonScene(WALK_LENGTH));
    new KeyHint();

    MonsterManager& monsters = MonsterManager::getInstance();
    monsters.startUp();
    monsters.loadMonster("monsters\\stat-centaur.txt", "sprites\\mon-centaur-spr.txt", "centaur",
                         7);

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

    game.run(FRAME_TIME);

    game.shutDown();
    log.writeLog("Game shutting down");
    return 0;
}
