#pragma once

#include "scenes/ScreenLayout.h"

#include <memory>

namespace engine {
class Display;
class Keyboard;
class ScriptedKeyboard;
class VirtualClock;
} // namespace engine
class DungeonScene;

// The game's managers started for one walk, as the game itself starts them, on an 80 x 41
// memory display (in a window of `windowRows` rows) and scripted keys: the scene stack, the walk of
// 60 steps (which forms the party) and the monster catalogue read from monsters/ and sprites/ of
// the working directory. Everything is shut down again, and the world emptied, when the session
// goes.
class WalkSession {
public:
    static constexpr int WALK_LENGTH = 60;
    static constexpr int SCREEN_COLUMNS = ScreenLayout::COLUMNS;
    static constexpr int SCREEN_ROWS = ScreenLayout::ROWS;

    // With a clock, the frame loop runs on it and keys may be scheduled on it.
    explicit WalkSession(bool drawing, engine::VirtualClock* clock = nullptr);
    // The grid shown in a window of `windowRows` rows, folded as the game declares.
    WalkSession(bool drawing, int windowRows);
    // The same on the given display and keyboard; with `keyHint` the key-hint line joins the
    // world where the game adds it.
    WalkSession(bool drawing, std::unique_ptr<engine::Display> display,
                std::unique_ptr<engine::Keyboard> keyboard, bool keyHint,
                engine::VirtualClock* clock = nullptr);
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

    // False when the engine could not start; nothing else was started then.
    bool isStarted() const { return started; }
    DungeonScene* getWalk() const { return walk; }
    // Only for a session started on its own scripted keyboard.
    engine::ScriptedKeyboard& getKeyboard() const { return *keyboard; }
    int getMonsterCount() const;

private:
    bool started = false;
    DungeonScene* walk = nullptr;
    engine::ScriptedKeyboard* keyboard = nullptr;
};
