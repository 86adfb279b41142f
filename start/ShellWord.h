#pragma once

#include <string>

// A word for bash that a paste gives back byte for byte: as it is when it holds nothing the
// shell reads specially, else in single quotes, else (a byte that is not printable ASCII: a
// letter of another alphabet, a control byte, a byte of no encoding) in bash's $'...' form with
// each such byte written \xHH, so that what the terminal shows is plain ASCII whatever the
// locale.
class ShellWord {
public:
    static std::string of(const std::string& bytes);
};
