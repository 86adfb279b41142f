#pragma once

#include <memory>
#include <string>

namespace engine {

class Sprite;

// The sprite file format, read strictly:
//
//   sprite <width> <height>      width 1..200, height 1..100, plain decimal, single spaces
//   <height rows>                each 0..width characters of printable ASCII (no tabs);
//                                shorter rows are padded with spaces; a space is transparent;
//                                at least one row is exactly <width> characters long
//   end                          nothing may follow this line
//
// Lines end in LF; a CR right before the LF is dropped. A line longer than 256 characters is
// an error, so a file of any size is read with bounded memory.
//
// On failure the reader gives null and `error` names the file and the line:
//   "<file>:<line>: <what is wrong>".
std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName, const std::string& label,
                                       std::string& error);

} // namespace engine
