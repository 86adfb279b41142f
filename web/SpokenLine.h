#pragma once

#include "engine/graphics/Canvas.h"

#include <string>

// What the page's live region says for a screen of the game: the lines a player must read to
// act, one per line of speech, in screen order. The walk's message or question; a monster's
// name and description and the battle's message; the end screen's line; a question's two
// answers; and the bottom row's key hint, or "Leave the game?" in its place. The progress bar,
// the status lines, the gold and the monster's picture are left to the screen itself.
//
// `readable` gives the same lines for the page to show in large print beside its buttons,
// without what the buttons already say (the answers, the keys): of the bottom row only the
// parts that name no key ("Leave the game?").
struct SpokenLine {
    static std::string of(const engine::Canvas& grid);
    static std::string readable(const engine::Canvas& grid);
};
