#pragma once

#include "start/GameStartup.h"
#include "web/PlayedGame.h"
#include "web/WatchClock.h"

#include <string>

class WatchKeyboard;
class KeyHint;

// Games shared as links: an address with #game=CODE watches the game of CODE (its keys in
// their frames, at its pace, the watcher holding it or running it faster), and every game's code
// is offered to the page at its end for a link to it. The page's side is web/link.js.
class LinkedGame {
public:
    static LinkedGame& get();

    // Watching, the game of the address's code on the watching keyboard and clock. False when
    // the address holds a code this game cannot play: the page has said why in one sentence.
    bool setUp(GameStartup::Setup& setup);
    // Once the game has started: watching, the corner names the watcher's keys.
    void started(KeyHint* hint);
    void hearLine(const std::string& line);
    // Gives the page the game's code for its link, once.
    void offer();
    // Why the watch stopped before the code's end (start/CodeEnd.h); empty when it did not.
    std::string stopped() const;

private:
    LinkedGame() = default;

    PlayedGame played;
    WatchClock clock;
    bool watching = false;
    // The engine's, while watching.
    WatchKeyboard* keys = nullptr;
    bool offered = false;
};
