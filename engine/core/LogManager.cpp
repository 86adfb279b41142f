#include "engine/core/LogManager.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A write past a file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the process:
// while the log writes, the signal is held, and when a write was refused for the limit the
// signal it raised is taken back. The write fails as on a full disk; a SIGXFSZ sent from
// outside at another time still reaches the game as before.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        held = sigprocmask(SIG_BLOCK, &fileSize, &before) == 0;
    }
    ~FileSizeSignalHeld() {
        if (held) {
            sigprocmask(SIG_SETMASK, &before, nullptr);
        }
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

    // After a write refused with EFBIG.
    void takeBack() {
        sigset_t pending;
        if (held && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&fileSize, nullptr, &now);
        }
    }

private:
    sigset_t fileSize{};
    sigset_t before{};
    bool held = false;
};

} // namespace

LogManager::LogManager() : folder(AT_FDCWD) {
    setType("LogManager");
}

LogManager& LogManager::getInstance() {
    static LogManager* instance = new LogManager();
    return *instance;
}

int LogManager::startUp() {
    closeFile();
    Manager::startUp();
    error.clear();
    writeError.clear();
    keptLogsProblem.clear();
    // Not truncated on open: the file is emptied only once it is known to be ours alone, and
    // read first when the last game in it is kept.
    const int fd =
        ::openat(folder, fileName.c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int reason = errno;
        error = reason == ELOOP   ? "it is a symbolic link"
                : reason == ENXIO ? "it is not a regular file"
                                  : std::strerror(reason);
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "it is not a regular file";
    } else if (status.st_nlink != 1) {
        // Emptying it would empty the same file under its other name too.
        error = "it has another name (a hard link)";
    } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is writing it" : std::strerror(errno);
    } else if (status.st_size > 0 && keptLogs > 0 && !keepPreviousLogs(fd)) {
        // error says why; the last game's log stays as it is.
    } else if (ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
    } else {
        file = fd;
        return 0;
    }
    ::close(fd);
    return -1;
}

void LogManager::startWithout(std::string why) {
    closeFile();
    error = std::move(why);
}

void LogManager::setLogFileName(std::string name) {
    setLogFile(AT_FDCWD, "", std::move(name));
}

void LogManager::setLogFile(int folderFd, std::string shownFolder, std::string name) {
    if (folder != AT_FDCWD && folder != folderFd) {
        ::close(folder);
    }
    folder = folderFd;
    folderPath = std::move(shownFolder);
    fileName = std::move(name);
}

std::string LogManager::getLogFileName() const {
    return shownName(fileName);
}

std::string LogManager::shownName(const std::string& name) const {
    return folder == AT_FDCWD ? name : folderPath + "/" + name;
}

std::string LogManager::keptLogName(int generation) const {
    return fileName + "." + std::to_string(generation);
}

bool LogManager::isFolder(const std::string& name) const {
    struct stat status {};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(status.st_mode);
}

void LogManager::noteDropped(std::string why) {
    if (keptLogsProblem.empty()) {
        keptLogsProblem = std::move(why);
    }
}

bool LogManager::keepPreviousLogs(int fd) {
    // Only the game holding the lock comes here, so no two starts shift at once. A log that
    // cannot move to the next place (a folder stands there) is skipped: the one after it
    // takes its place, and so one game fewer is kept, as if it were the oldest. With a folder
    // at NAME.1 the last game itself is dropped: the game still keeps its own log.
    const std::string kept = keptLogName(1);
    if (isFolder(kept)) {
        // Nothing can take the first place: the others stay where they are.
        noteDropped(shownName(kept) + ": it is a folder");
        return true;
    }
    for (int generation = keptLogs - 1; generation >= 1; --generation) {
        const std::string from = keptLogName(generation);
        const std::string to = keptLogName(generation + 1);
        if (isFolder(from)) {
            continue; // no log of the game's: left where it is
        }
        if (renameat(folder, from.c_str(), folder, to.c_str()) != 0 && errno != ENOENT) {
            const int reason = errno;
            noteDropped(isFolder(to) ? shownName(to) + ": it is a folder"
                                     : shownName(from) + ": " + std::strerror(reason));
        }
    }
    // Still here when it could not be shifted: dropped.
    unlinkat(folder, kept.c_str(), 0);
    const int copy =
        ::openat(folder, kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (copy < 0) {
        error =
            "the last game's log cannot be kept: " + shownName(kept) + ": " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    off_t at = 0;
    FileSizeSignalHeld signalHeld;
    for (;;) {
        const ssize_t count = pread(fd, buffer, sizeof buffer, at);
        if (count == 0) {
            break;
        }
        const ssize_t written = count < 0 ? -1 : write(copy, buffer, static_cast<size_t>(count));
        if (written < 0 && errno == EFBIG) {
            signalHeld.takeBack();
            errno = EFBIG;
        }
        if (count < 0 || written != count) {
            error = "the last game's log cannot be kept: " + shownName(kept) + ": " +
                    std::strerror(count < 0 ? errno : (errno != 0 ? errno : ENOSPC));
            ::close(copy);
            unlinkat(folder, kept.c_str(), 0);
            return false;
        }
        at += count;
    }
    if (::close(copy) != 0) {
        error =
            "the last game's log cannot be kept: " + shownName(kept) + ": " + std::strerror(errno);
        unlinkat(folder, kept.c_str(), 0);
        return false;
    }
    return true;
}

void LogManager::shutDown() {
    closeFile();
    Manager::shutDown();
}

void LogManager::closeFile() {
    if (file < 0 || !writePending()) {
        return;
    }
    if (::close(file) != 0 && writeError.empty()) {
        writeError = std::strerror(errno);
    }
    file = -1;
}

bool LogManager::writePending() {
    FileSizeSignalHeld signalHeld;
    for (size_t done = 0; done < pending.size();) {
        const ssize_t count = ::write(file, pending.data() + done, pending.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno == EFBIG) {
            signalHeld.takeBack();
            errno = EFBIG;
        }
        if (count <= 0) {
            // The game plays on without its log: a line written after a gap would only
            // mislead a replay.
            writeError = std::strerror(count < 0 ? errno : ENOSPC);
            ::close(file);
            file = -1;
            pending.clear();
            return false;
        }
        done += static_cast<size_t>(count);
    }
    pending.clear();
    return true;
}

int LogManager::writeLog(const char* format, ...) {
    if (file < 0 && !lineListener) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        va_end(args);
        return -1;
    }
    std::vector<char> line(static_cast<size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);

    if (lineListener) {
        lineListener(std::string(line.data(), static_cast<size_t>(length)));
    }
    if (file < 0) {
        return -1;
    }
    pending.append(line.data(), static_cast<size_t>(length));
    pending += '\n';
    if ((flushEachLine || pending.size() >= BUFFERED_BYTES) && !writePending()) {
        return -1;
    }
    return length + 1;
}

} // namespace engine
