#pragma once

#include <memory>
#include <string>

namespace engine {

class Sprite;

// The largest sprite a reader accepts. The engine takes up to 200 x 100; a game passes the
// size of the place it draws its sprites in.
struct SpriteLimits {
    int maxWidth = 200;
    int maxHeight = 100;
};

// The sprite file format, read strictly:
//
//   sprite <width> <height>      width 1..200, height 1..100 (and within the limits given),
//                                plain decimal, single spaces
//   <height rows>                each 0..width characters of printable ASCII (no tabs);
//                                shorter rows are padded with spaces; a space is transparent;
//                                at least one row is exactly <width> characters long
//   end                          nothing may follow this line
//
// Lines end in LF, or all of them in CR LF: a file that mixes the two is an error. A line longer
// than 256 characters is an error, so a file of any size is read with bounded memory.
//
// On failure the reader gives null and `error` names the file and the line:
//   "<file>:<line>: <what is wrong>".
std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName, const std::string& label,
                                       const SpriteLimits& limits, std::string& error);

// The same within the engine's own limits.
std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName, const std::string& label,
                                       std::string& error);

} // namespace engine
