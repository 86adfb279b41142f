/*
 * Starts the game's managers on top of a running TestScreen, whose constructor and destructor
 * enclose this work.
 */
#include "support/GameScreen.h"

#include "catalogue/MonsterManager.h"
#include "creatures/PartyManager.h"
#include "scenes/SceneManager.h"

#include <unistd.h>

GameScreen::GameScreen(int width, int height, bool loadMonsters) : TestScreen(width, height) {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) {
        previousDirectory = here;
    }
    // Comes before the catalogue starts, which looks for its stat files from the working
    // directory.
    if (chdir(GAME_DATA_DIR) != 0) {
        // Empty tells the destructor that there is no folder to return to.
        previousDirectory.clear();
    }
    SceneManager::getInstance().startUp();
    PartyManager::getInstance().startUp();
    if (loadMonsters) {
        MonsterManager::getInstance().startUp();
    }
}

GameScreen::~GameScreen() {
    SceneManager::getInstance().shutDown();
    MonsterManager::getInstance().shutDown();
    PartyManager::getInstance().shutDown();
    if (!previousDirectory.empty()) {
        [[maybe_unused]] int ignored = chdir(previousDirectory.c_str());
    }
}
