// The dungeon walk in the terminal: the game started on curses, seeded with the time, on the
// working directory's data or else the installed data; once it has ended, one line on stdout
// says how it went.
#include "engine/core/LogManager.h"
#include "engine/terminal/CursesDisplay.h"
#include "engine/terminal/TerminalKeyboard.h"
#include "engine/terminal/TerminalSignals.h"
#include "scenes/ScreenLayout.h"
#include "start/EndOfGameLine.h"
#include "start/GameStartup.h"

#include <cstdlib>
#include <ctime>
#include <memory>

int main() {
    GameStartup::Setup setup;
    setup.seed = static_cast<unsigned>(std::time(nullptr));
    setup.display =
        std::make_unique<engine::CursesDisplay>(ScreenLayout::COLUMNS, ScreenLayout::ROWS);
    setup.keyboard = std::make_unique<engine::TerminalKeyboard>();
    setup.signalWatch = std::make_unique<engine::TerminalSignals>();
    setup.keptLogs = engine::LogManager::KEPT_GAMES;
    setup.reportOnStderr = true;
    setup.findInstalledData = true;
    // The e2e games check every frame the loop lets pass unseen.
    setup.checkPromises = std::getenv("DUNGEON_CHECK_PROMISES") != nullptr;
    // Before the display is opened: its own exit handler gives the terminal back first.
    EndOfGameLine::printAtExit(setup.seed);
    GameStartup game(std::move(setup));
    return game.play();
}
