#include "engine/core/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

LogManager::LogManager() {
    setType("LogManager");
}

LogManager& LogManager::getInstance() {
    static LogManager* instance = new LogManager();
    return *instance;
}

int LogManager::startUp() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    Manager::startUp();
    error.clear();
    writeError.clear();
    // Not truncated on open: the file is emptied only once it is known to be ours alone, and
    // read first when the last game in it is kept.
    const int fd = ::open(fileName.c_str(),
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
        file = fdopen(fd, "w");
        if (file != nullptr) {
            return 0;
        }
        error = std::strerror(errno);
    }
    ::close(fd);
    return -1;
}

std::string LogManager::keptLogName(int generation) const {
    return fileName + "." + std::to_string(generation);
}

bool LogManager::keepPreviousLogs(int fd) {
    // Only the game holding the lock comes here, so no two starts shift at once.
    for (int generation = keptLogs - 1; generation >= 1; --generation) {
        if (std::rename(keptLogName(generation).c_str(), keptLogName(generation + 1).c_str()) !=
                0 &&
            errno != ENOENT) {
            error = "the last game's log cannot be kept: " + keptLogName(generation) + ": " +
                    std::strerror(errno);
            return false;
        }
    }
    const std::string kept = keptLogName(1);
    const int copy =
        ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (copy < 0) {
        error = "the last game's log cannot be kept: " + kept + ": " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t count = pread(fd, buffer, sizeof buffer, at);
        if (count == 0) {
            break;
        }
        if (count < 0 || write(copy, buffer, static_cast<size_t>(count)) != count) {
            error = "the last game's log cannot be kept: " + kept + ": " +
                    std::strerror(count < 0 ? errno : (errno != 0 ? errno : ENOSPC));
            ::close(copy);
            std::remove(kept.c_str());
            return false;
        }
        at += count;
    }
    if (::close(copy) != 0) {
        error = "the last game's log cannot be kept: " + kept + ": " + std::strerror(errno);
        std::remove(kept.c_str());
        return false;
    }
    return true;
}

void LogManager::shutDown() {
    if (file != nullptr) {
        if (std::fclose(file) != 0) {
            noteWriteError();
        }
        file = nullptr;
    }
    Manager::shutDown();
}

int LogManager::writeLog(const char* format, ...) {
    if (file == nullptr && !lineListener) {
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
    if (file == nullptr) {
        return -1;
    }
    int written = std::fprintf(file, "%s\n", line.data());
    if (written < 0 || (flushEachLine && std::fflush(file) != 0)) {
        noteWriteError();
        return -1;
    }
    return written;
}

void LogManager::noteWriteError() {
    if (writeError.empty()) {
        writeError = std::strerror(errno != 0 ? errno : EIO);
    }
}

} // namespace engine
