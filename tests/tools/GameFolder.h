#pragma once

#include <string>
#include <unistd.h>

// For its lifetime, the working folder is the project's, where monsters/ and sprites/ are (the
// game reads them from the folder it runs in); the folder before is entered again at the end.
class GameFolder {
public:
    GameFolder() {
        char here[4096];
        if (getcwd(here, sizeof here) != nullptr) {
            previous = here;
        }
        entered = chdir(GAME_DATA_DIR) == 0;
    }
    ~GameFolder() {
        if (!previous.empty()) {
            [[maybe_unused]] int ignored = chdir(previous.c_str());
        }
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    bool wasEntered() const { return entered; }

private:
    std::string previous;
    bool entered = false;
};
