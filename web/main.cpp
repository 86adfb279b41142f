// The dungeon walk in a web page: the game started on the browser's screen and keys, seeded
// from the page's address (?seed=N) or else with the time. The page keeps the game's log.
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/web/WebClock.h"
#include "engine/web/WebDisplay.h"
#include "engine/web/WebKeyboard.h"
#include "scenes/ScreenLayout.h"
#include "start/GameStartup.h"
#include "web/LinkedGame.h" // game links
#include "web/SpokenLine.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

// clang-format off
// The seed the address asks for, or -1.
EM_JS(double, dungeon_page_seed, (), {
    return Module.page.seed();
});
EM_JS(void, dungeon_page_started, (double seed), {
    Module.page.started(seed);
});
EM_JS(void, dungeon_page_log_line, (const char* line), {
    Module.page.logLine(UTF8ToString(line));
});
EM_JS(void, dungeon_page_ended, (int status, const char* why), {
    Module.page.ended(status, UTF8ToString(why));
});
// clang-format on

namespace {

// Where --embed-file puts monsters/ and sprites/; the log is written beside them.
constexpr const char* DATA_FOLDER = "/game";

unsigned chooseSeed() {
    const double asked = dungeon_page_seed();
    return asked >= 0 ? static_cast<unsigned>(asked) : static_cast<unsigned>(std::time(nullptr));
}

// The end screens leave with exit(0); the page hears of it here as well.
void tellPageTheGameEnded() {
    LinkedGame::get().offer(); // game links
    dungeon_page_ended(0, "");
}

} // namespace

// How many frames the game has run, for the page's tests: the screen is the last one's.
extern "C" EMSCRIPTEN_KEEPALIVE long dungeon_frames_run() {
    return engine::GameManager::getInstance().getStepCount();
}

int main() {
    engine::LogManager::getInstance().setLineListener([](const std::string& line) {
        LinkedGame::get().hearLine(line); // game links
        dungeon_page_log_line(line.c_str());
    });

    auto display = std::make_unique<engine::WebDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    display->setSpeech(&SpokenLine::of);
    GameStartup::Setup setup;
    setup.seed = chooseSeed();
    setup.display = std::move(display);
    setup.keyboard = std::make_unique<engine::WebKeyboard>();
    static engine::WebClock clock;
    setup.clock = &clock;
    setup.dataFolder = DATA_FOLDER;
    if (!LinkedGame::get().setUp(setup)) { // game links: a link that holds no game
        return 2;
    }
    dungeon_page_started(setup.seed);
    std::atexit(tellPageTheGameEnded);

    GameStartup game(std::move(setup));
    LinkedGame::get().started(); // game links
    const int status = game.play();
    LinkedGame::get().offer(); // game links
    dungeon_page_ended(status, game.getError().c_str());
    return status;
}
