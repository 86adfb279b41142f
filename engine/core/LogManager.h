#pragma once

#include "engine/core/Manager.h"

#include <cstddef>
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
// while a game runs shifts nothing. A kept log that cannot be shifted (a folder in its way) is
// dropped as the oldest would be, and said by getKeptLogsProblem(). When the copy cannot be
// made the log is left as it is and the game plays without one.
//
// A line that cannot be written (a full disk, a file-size limit) closes the log where it was
// cut; the game plays on without it and getWriteError() says why.
class LogManager : public Manager {
public:
    static LogManager& getInstance();

    // Opens (and empties) the log file, after keeping the last one; -1, with getError() saying
    // why, when it cannot be opened.
    int startUp() override;
    void shutDown() override;

    // Must be called before startUp to take effect. The name is a path of its own (relative
    // to the working directory, or absolute).
    void setLogFileName(std::string name);
    // The log as `name` in the folder open as `folderFd`, which the manager now owns: the log
    // and the kept logs are opened, shifted and copied in that folder itself, so nothing can
    // put another folder in its place once the caller has checked it. `shownFolder` names it.
    void setLogFile(int folderFd, std::string shownFolder, std::string name);
    // The log's path as messages give it.
    std::string getLogFileName() const;
    // Leaves the log closed, for a reason found before it could be opened (a folder refused
    // for it): getError() says why, as after a startUp that failed, up to the next startUp.
    void startWithout(std::string why);
    // Why the last startUp could not open the log (or why it was started without); empty when
    // it could.
    const std::string& getError() const { return error; }
    // Why a line of the log opened last could not be written (a full disk, a file-size
    // limit), up to the next startUp; empty while every line was written. The log is closed
    // at the first such line, cut where the write stopped, and the game plays on without it.
    const std::string& getWriteError() const { return writeError; }
    // Why the last startUp had to drop an earlier game's log rather than keep it (a folder in
    // the way of the kept logs): the file in the way and the reason; empty when none was.
    const std::string& getKeptLogsProblem() const { return keptLogsProblem; }

    // How many earlier logs startUp keeps (NAME.1 the latest); 0, the default, keeps none.
    void setKeptLogs(int count) { keptLogs = count > 0 ? count : 0; }
    // What the game keeps: a few games back, which a player may still want to replay.
    static constexpr int KEPT_GAMES = 5;

    // With flushing on, every line is on disk when writeLog returns; off, lines are written
    // in blocks and at shutDown.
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
    std::string shownName(const std::string& name) const;
    // A folder at `name` in the log's folder: the one thing a log cannot be renamed over.
    bool isFolder(const std::string& name) const;
    // Keeps the first reason an earlier game's log was dropped.
    void noteDropped(std::string why);
    // Writes the lines not yet written; false, with writeError set and the log closed, when
    // they cannot all be.
    bool writePending();
    // Writes what is pending, then closes the log.
    void closeFile();

    static constexpr size_t BUFFERED_BYTES = 64 * 1024;

    // AT_FDCWD: the working directory.
    int folder;
    std::string folderPath;
    std::string fileName = DEFAULT_LOG_FILE;
    int file = -1;
    std::string pending;
    std::string error;
    std::string writeError;
    std::string keptLogsProblem;
    bool flushEachLine = false;
    int keptLogs = 0;
    std::function<void(const std::string&)> lineListener;
};

} // namespace engine
