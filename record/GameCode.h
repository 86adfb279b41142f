#pragma once

#include "engine/core/ReplayLines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A whole game as one short, URL-safe text: what the game needs to be played again exactly (its
// seed and each key with its frame), the rules and the monster data it was played with, and how
// it ended, under a checksum. Its format is written down in tools/README-replay.md ("A game as a
// code"). The page's links (#game=CODE) and dungeon-replay read and write codes here alone.
class GameCode {
public:
    // The code's own format; another one is refused by name. 2: the monster digest covers the
    // sprite files as well (in 1, the stat files alone).
    static constexpr int FORMAT = 2;
    // Longer texts are refused before they are decoded (a game of thousands of keys fits).
    static constexpr size_t MAX_LENGTH = 16384;
    // About a year of frames at 30 ms, as a log allows.
    static constexpr long MAX_FRAME = engine::ReplayLines::MAX_FRAME;
    static constexpr int MAX_KEY_CODE = engine::ReplayLines::KEY_CODE_MAX;
    // Where a code starts in a link.
    static constexpr std::string_view LINK_MARK = "#game=";

    struct Key {
        long frame = 0;
        int code = 0;
    };

    unsigned seed = 0;
    int rules = 0;
    std::uint32_t monsters = 0;
    std::vector<Key> keys;
    // -1: the game ended at an end screen (its last key, when it has one, the space bar that
    // left it). Otherwise the player left the game (q, then y) when this many frames had run.
    long leftAtFrame = -1;

    // The code; empty when the game does not fit one (see `error`).
    std::string encode(std::string& error) const;
    // False, with `error` one sentence saying what is wrong with the text ("is cut short"), when
    // `text` is not a whole code of a game in a format this game reads.
    bool decode(std::string_view text, std::string& error);
    // True when the text can only be meant as a code: a link to one, or the code's alphabet alone
    // starting as every code of a format up to 3 does ("A"). A file name that names no file is
    // not one ("dungeon.lgo", "missingfile").
    static bool isMeantAsCode(std::string_view text);
    // The code in a link (everything up to "#game=" dropped), or the text itself.
    static std::string_view fromLink(std::string_view text);
    // The text of a code whose bytes before the checksum are `body`, whatever they hold.
    static std::string sealed(std::vector<std::uint8_t> body);
    // The text shortened for a message, each byte outside the code's alphabet shown as '?'.
    static std::string shown(std::string_view text);

private:
    // `ragged`: the text's last character held bits that no code's has.
    bool read(const std::vector<std::uint8_t>& bytes, bool ragged, std::string& error);
};
