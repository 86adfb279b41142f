// The dungeon walk in a web page: the game started on the browser's screen and keys, seeded
// with the seed the page gives (the address's ?seed=N, or one from the browser's random
// source). The page keeps the game's log and offers the key hint's keys as buttons.
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/web/WebClock.h"
#include "engine/web/WebDisplay.h"
#include "engine/web/WebKeyboard.h"
#include "record/StateLine.h"
#include "scenes/KeyHint.h"
#include "scenes/ScreenLayout.h"
#include "start/GameStartup.h"
#include "web/GamePage.h"
#include "web/LinkedGame.h" // game links
#include "web/SpokenLine.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where --embed-file puts monsters/ and sprites/; the log is written beside them.
constexpr const char* DATA_FOLDER = "/game";

const GameStartup* startedGame = nullptr;

// The end screens leave with exit(0); the page hears of it here as well.
void tellPageTheGameEnded() {
    LinkedGame::get().offer(); // game links
    GamePage::ended(0, "", StateLine::getEnd());
}

// Tells the page the keys of the screen just shown, when they changed.
void offerKeys() {
    static std::vector<KeyHint::Key> offered;
    if (startedGame == nullptr || startedGame->getKeyHint() == nullptr) {
        return;
    }
    std::vector<KeyHint::Key> keys = startedGame->getKeyHint()->getKeys();
    if (keys == offered) {
        return;
    }
    offered = std::move(keys);
    std::string lines;
    for (const KeyHint::Key& key : offered) {
        lines += std::to_string(key.code) + " " + key.label + "\n";
    }
    GamePage::offerKeys(lines);
}

} // namespace

// How many frames the game has run, for the page's tests: the screen is the last one's.
extern "C" EMSCRIPTEN_KEEPALIVE long dungeon_frames_run() {
    return engine::GameManager::getInstance().getStepCount();
}

int main() {
    engine::LogManager::getInstance().setLineListener([](const std::string& line) {
        LinkedGame::get().hearLine(line); // game links
        GamePage::logLine(line);
    });

    auto display = std::make_unique<engine::WebDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    // Every new screen: its keys for the buttons, its words in large print, and its line for
    // the live region.
    display->setSpeech([](const engine::Canvas& grid) {
        offerKeys();
        GamePage::readable(SpokenLine::readable(grid));
        return SpokenLine::of(grid);
    });
    GameStartup::Setup setup;
    setup.seed = GamePage::askedSeed();
    setup.display = std::move(display);
    setup.keyboard = std::make_unique<engine::WebKeyboard>();
    static engine::WebClock clock;
    setup.clock = &clock;
    setup.dataFolder = DATA_FOLDER;
    if (!LinkedGame::get().setUp(setup)) { // game links: a link that holds no game
        return 2;
    }
    GamePage::started(setup.seed);
    std::atexit(tellPageTheGameEnded);

    GameStartup game(std::move(setup));
    startedGame = &game;
    LinkedGame::get().started(game.getKeyHint()); // game links
    const int status = game.play();
    startedGame = nullptr;
    LinkedGame::get().offer(); // game links
    // A watch that parted from its game says where, as dungeon-replay does (status 1).
    const std::string stopped = LinkedGame::get().stopped();
    GamePage::ended(stopped.empty() ? status : 1, stopped.empty() ? game.getError() : stopped,
                    StateLine::getEnd());
    return status;
}
