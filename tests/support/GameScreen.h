#pragma once

#include "support/TestScreen.h"

#include <string>

// A TestScreen (80 x 41 by default, the game's own size) with the game's managers started: the
// scene stack, the party and, when asked, the monster catalogue read from the project's
// monsters/ and sprites/ (the working directory is the project folder meanwhile).
// Everything is shut down and emptied again when it goes.
class GameScreen : public TestScreen {
public:
    explicit GameScreen(int width = 80, int height = 41, bool loadMonsters = false);
    ~GameScreen();

private:
    std::string previousDirectory;
};
