#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside the program (file and folder names, data files) as it may be shown on a
// terminal: every byte outside printable ASCII is written as \xNN, so no escape sequence in it
// reaches the terminal.
std::string printableText(std::string_view text);

} // namespace engine
