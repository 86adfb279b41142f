#pragma once

#include "engine/core/Manager.h"

#include <cstdio>
#include <functional>
#include <string>

namespace engine {

inline const std::string DEFAULT_LOG_FILE = "dungeon.log";

// One log file in the working directory, written line by line. A log that cannot be opened
// or written is simply silent: it never stops the game.
class LogManager : public Manager {
public:
    static LogManager& getInstance();

    // Opens (and empties) the log file; -1 when it cannot be opened.
    int startUp() override;
    void shutDown() override;

    // Must be called before startUp to take effect.
    void setLogFileName(std::string name) { fileName = std::move(name); }
    const std::string& getLogFileName() const { return fileName; }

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
    bool flushEachLine = false;
    std::function<void(const std::string&)> lineListener;
};

} // namespace engine
