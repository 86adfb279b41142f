#pragma once

#include "engine/core/Manager.h"

#include <cstdio>
#include <functional>
#include <string>

namespace engine {

inline const std::string DEFAULT_LOG_FILE = "dungeon.log";

// One log file in the working directory, written line by line. A log that cannot be opened
// or written is simply silent: it never stops the game.
//
// The log is only ever a regular file of its own: a symbolic link is not followed (it could
// point at any file of the player's), a pipe or a device is not waited on, and a log that
// another game holds (an exclusive lock) is left to it, so two games in one folder never mix
// their lines: the second plays without a log.
class LogManager : public Manager {
public:
    static LogManager& getInstance();

    // Opens (and empties) the log file; -1, with getError() saying why, when it cannot be
    // opened.
    int startUp() override;
    void shutDown() override;

    // Must be called before startUp to take effect.
    void setLogFileName(std::string name) { fileName = std::move(name); }
    const std::string& getLogFileName() const { return fileName; }
    // Why the last startUp could not open the log; empty when it could.
    const std::string& getError() const { return error; }

    // With flushing on, every line is on disk when writeLog returns.
    void setFlush(bool flush) { flushEachLine = flush; }

    // printf-style; a newline is added. Gives the bytes written, or -1.
    int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Hears every line as it is written (without its newline), also while no file is open:
    // a replay reads the game's lines this way. An empty function stops listening.
    void setLineListener(std::function<void(const std::string&)> listener) {
        lineListener = std::move(listener);
    }

private:
    LogManager();

    std::string fileName = DEFAULT_LOG_FILE;
    std::FILE* file = nullptr;
    std::string error;
    bool flushEachLine = false;
    std::function<void(const std::string&)> lineListener;
};

} // namespace engine
