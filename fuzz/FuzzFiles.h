#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The loaders read files, so every input is first written to a file of its own in a private
// temporary folder (made once per process, removed at exit).
std::string fuzzFile(const std::string& name);
void writeFuzzFile(const std::string& path, const uint8_t* data, size_t size);

// Starts what the loaders need: the log (a file in the private folder, so the failure lines are
// still formatted with the fuzzed text in them) and the resource manager.
void startFuzzEngine();

// Empties the log now and then, so that a long run does not fill the folder.
void trimFuzzLog();

// The path of an empty folder, for starting managers that look for data in the working folder.
const std::string& fuzzFolder();
