#pragma once

#include <cstdint>

// A short digest of the monster data a game is played with: the bytes of every file the catalogue
// reads, each monster's stat file and sprite file (one that is missing or not a regular file
// counts as missing), read from the working directory. Two games with the same seed and keys
// play alike when their digests are equal; the log and a game's code carry it.
class MonsterDigest {
public:
    static std::uint32_t ofWorkingDirectory();
};
