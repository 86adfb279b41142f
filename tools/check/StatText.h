#pragma once

#include <string>

// The text of a monster stat file as the game will draw it: the name and the description go
// to the screen byte for byte, and the screen shows printable ASCII only. The loader takes any
// byte there (a wrong value is no error to it); the data check refuses what would not show.
struct StatText {
    // "FILE line L column C: ..." for the first byte of the name or description the game
    // cannot draw, lines and columns counted from 0 as the loader counts lines; empty when
    // every byte can be drawn (or the file cannot be read: the loader says so).
    static std::string firstUndrawable(const std::string& statFile);
};
