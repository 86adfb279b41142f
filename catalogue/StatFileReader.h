#pragma once

#include <fstream>
#include <string>

// Readers for the keyed lines of a monster stat file. Each reads the next line; when its
// first characters are the key, it gives the value and adds 1 to the caller's line counter.
// Otherwise it sets *error to 1 (when given) and leaves the counter alone. *error is set to
// 0 first.
//
// Lines are split at LF; a CR before it stays in the line. A line is kept up to 1024
// characters and the rest of it skipped; a line longer than 1 MiB ends the file. So a file of
// any size is read in bounded memory and time.

// The number right after the key: white space skipped, an optional sign, the digits up to the
// first other character (0 when there are none; beyond the int range it saturates).
// -1 when the key does not match.
int readLineInt(std::ifstream& file, int* lineCounter, const char* key, int* error);

// The text from the second character after the key to the end of the line, less the line's
// last character (the CR of a CR LF file). When the key does not match, logs
// "Looking for '<key>' found '<first characters of the line>'" and gives the empty string.
std::string readLineString(std::ifstream& file, int* lineCounter, const char* key, int* error);

// The next line, up to 1024 characters, without its LF; empty when nothing could be read.
std::string readStatLine(std::ifstream& file);

// The zero-based number of the first of the file's first `lines` lines that ends in LF alone,
// not CR LF; -1 when there is none. Reads from the start of the file and leaves it at an
// unknown place. A last line without any line end is not counted.
int firstLineWithoutCr(std::ifstream& file, int lines);
