#pragma once

#include "scenes/ScreenLayout.h"

namespace engine {
class ScriptedKeyboard;
}
class DungeonScene;

// The game's managers started for one walk, as the game itself starts them, on an 80 x 41
// memory display (in a window of `windowRows` rows) and scripted keys: the scene stack, the walk of
// 60 steps (which forms the party) and the monster catalogue read from monsters/ and sprites/ of
// the working directory. Everything is shut down again, and the world emptied, when the session
// goes.
class WalkSession {
public:
    static constexpr int WALK_LENGTH = 60;
    explicit WalkSession(bool drawing, int windowRows = ScreenLayout::ROWS);
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

    // False when the engine could not start; nothing else was started then.
    bool isStarted() const { return started; }
    DungeonScene* getWalk() const { return walk; }
    engine::ScriptedKeyboard& getKeyboard() const { return *keyboard; }
    int getMonsterCount() const;

private:
    bool started = false;
    DungeonScene* walk = nullptr;
    engine::ScriptedKeyboard* keyboard = nullptr;
};
