/*
 * Tries three spellings from plainest to most escaped and takes the first that can carry all the
 * bytes.
 */
#include "start/ShellWord.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

bool printableAscii(char ch) {
    return ch >= ' ' && ch <= '~';
}

bool readAsItIs(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           std::string_view("/._-+,:@%=").find(ch) != std::string_view::npos;
}

} // namespace

std::string ShellWord::of(const std::string& bytes) {
    // An empty word must not pass here, or it would vanish from the command line; it falls through
    // and becomes ''.
    if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), readAsItIs)) {
        return bytes;
    }
    std::string quoted;
    if (std::all_of(bytes.begin(), bytes.end(), printableAscii)) {
        quoted = "'";
        for (char ch : bytes) {
            // A quote cannot be escaped inside single quotes, so they are closed and reopened
            // around it: it's becomes 'it'\''s'.
            quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        }
        return quoted + "'";
    }
    quoted = "$'";
    for (char ch : bytes) {
        if (ch == '\\' || ch == '\'') {
            quoted += '\\';
            quoted += ch;
        } else if (printableAscii(ch)) {
            quoted += ch;
        } else {
            char escaped[5];
            // The cast keeps a negative char to two digits: byte 0xc3 gives \xc3.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(ch));
            quoted += escaped;
        }
    }
    return quoted + "'";
}
