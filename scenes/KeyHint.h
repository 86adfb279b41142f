#pragma once

#include "engine/objects/TextObject.h"

#include <string>
#include <vector>

// The bottom-right line that tells the player what the keys do on the screen in front of
// them, such as "1 Paladin  3 Wizard  q quit" in a battle. It follows the top scene every
// frame and lives apart from the scenes, so it stays through every screen of the game.
//
// It also tells the engine whether q and Esc ask before leaving (see
// InputManager::setQuitConfirmation); while that question is up it takes the hint's place.
//
// What the line names is also given as data (getKeys), so that a front end can offer the same
// keys as buttons without guessing them from the screen.
class KeyHint : public engine::TextObject {
public:
    static constexpr const char* LEAVE_QUESTION = "Leave the game?  y yes  n no";

    // A key the line names: its code as the keyboard gives it, and the key with the line's word
    // for it ("1 Paladin", "space continue", "y yes"; a key of "1/2 pick" is only "1" or "2").
    struct Key {
        int code;
        std::string label;
        bool operator==(const Key&) const = default;
    };

    KeyHint();
    int eventHandler(const engine::Event* event) override;
    void draw() override;
    // None while it shows the top scene's hint and question; the next frame when either has
    // changed.
    int getFramesUnchanged() const override;

    // A game watched, not played: the line names the watcher's keys from now on (the game's
    // own keys come from its record). Empty: the game's keys again.
    void nameWatcherKeys(std::string line);

    // The keys the bottom row names now, in its order: the question's while it is up, else the
    // hint's, a key that answers a question labelled with the answer's words ("1 Search for
    // it" where the row says "1/2 pick").
    std::vector<Key> getKeys() const;
    // The keys a line names. Its parts are separated by two spaces; a part that starts with a
    // key ("space", one character, or two characters joined by "/") names that key, any other
    // part (a question) none.
    static std::vector<Key> keysOf(const std::string& line);

private:
    void followTopScene();
    std::string hintLine() const;
    std::string leaveQuestion() const;

    std::string watcherKeys;
};
