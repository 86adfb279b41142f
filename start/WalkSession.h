#pragma once

#include "scenes/ScreenLayout.h"
#include "start/GameStartup.h"

#include <memory>

namespace engine {
class Display;
class Keyboard;
class ScriptedKeyboard;
class VirtualClock;
} // namespace engine
class DungeonScene;

// One whole game started through the game's own start-up, for tools and tests that play many
// games in one process: by default on an 80 x 41 memory display (in a window of `windowRows`
// rows, folded as the game declares) with scripted keys, and without a log of its own (the
// caller keeps the log). Everything is shut down again, and the world emptied, when the session
// goes.
class WalkSession {
public:
    static constexpr int WALK_LENGTH = GameStartup::WALK_LENGTH;
    static constexpr int SCREEN_COLUMNS = ScreenLayout::COLUMNS;
    static constexpr int SCREEN_ROWS = ScreenLayout::ROWS;

    // With a clock, the frame loop runs on it and keys may be scheduled on it.
    WalkSession(unsigned seed, bool drawing, int windowRows = SCREEN_ROWS,
                engine::VirtualClock* clock = nullptr);
    // The same on the given display and keyboard.
    WalkSession(unsigned seed, bool drawing, std::unique_ptr<engine::Display> display,
                std::unique_ptr<engine::Keyboard> keyboard, engine::VirtualClock* clock = nullptr);
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

    // False when the engine could not start; nothing else was started then.
    bool isStarted() const;
    const GameStartup& getStartup() const { return startup; }
    GameStartup& getStartup() { return startup; }
    DungeonScene* getWalk() const { return startup.getWalk(); }
    // Only for a session started on its own scripted keyboard.
    engine::ScriptedKeyboard& getKeyboard() const { return *keyboard; }
    int getMonsterCount() const;

private:
    static GameStartup::Setup setup(unsigned seed, bool drawing,
                                    std::unique_ptr<engine::Display> display,
                                    std::unique_ptr<engine::Keyboard> keys,
                                    engine::VirtualClock* clock);

    engine::ScriptedKeyboard* keyboard = nullptr;
    GameStartup startup;
};
