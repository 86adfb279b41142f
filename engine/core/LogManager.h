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
// their lines: the second plays without a log. A file with another name (a hard link) is left
// alone too: emptying it would empty the other.
//
// With kept logs, the last game's log is copied to NAME.1 before the log is emptied, NAME.1 to
// NAME.2 and so on, the oldest dropped; this happens only under the lock, so a second start
// while a game runs shifts nothing. When the copy cannot be made the log is left as it is and
// the game plays without one.
class LogManager : public Manager {
public:
    static LogManager& getInstance();

    // Opens (and empties) the log file, after keeping the last one; -1, with getError() saying
    // why, when it cannot be opened.
    int startUp() override;
    void shutDown() override;

    // Must be called before startUp to take effect.
    void setLogFileName(std::string name) { fileName = std::move(name); }
    const std::string& getLogFileName() const { return fileName; }
    // Why the last startUp could not open the log; empty when it could.
    const std::string& getError() const { return error; }
    // Why a line of the log opened last could not be written (a full disk), up to its
    // shutDown; empty while every line was written.
    const std::string& getWriteError() const { return writeError; }

    // How many earlier logs startUp keeps (NAME.1 the latest); 0, the default, keeps none.
    void setKeptLogs(int count) { keptLogs = count > 0 ? count : 0; }
    // What the game keeps: a few games back, which a player may still want to replay.
    static constexpr int KEPT_GAMES = 5;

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
    // Shifts NAME.1 ... to NAME.2 ... and copies the open log to NAME.1; false, with error
    // set, when that cannot be done.
    bool keepPreviousLogs(int fd);
    std::string keptLogName(int generation) const;
    void noteWriteError();

    std::string fileName = DEFAULT_LOG_FILE;
    std::FILE* file = nullptr;
    std::string error;
    std::string writeError;
    bool flushEachLine = false;
    int keptLogs = 0;
    std::function<void(const std::string&)> lineListener;
};

} // namespace engine
