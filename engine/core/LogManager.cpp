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
    // Not truncated on open: the file is emptied only once it is known to be ours alone.
    const int fd =
        ::open(fileName.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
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
    } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is writing it" : std::strerror(errno);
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

void LogManager::shutDown() {
    if (file != nullptr) {
        std::fclose(file);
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
    if (flushEachLine) {
        std::fflush(file);
    }
    return written;
}

} // namespace engine
