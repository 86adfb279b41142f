// Preloaded into the game by the e2e tests (LD_PRELOAD): the disk that holds dungeon.log takes
// only DUNGEON_DISK_BYTES bytes of it (0 without the variable), then every write to the log
// fails with "No space left on device", as on a full file system. Other files are untouched.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* LOG_NAME = "/dungeon.log";

bool isTheLog(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) {
        return false;
    }
    const std::string path(target, static_cast<size_t>(length));
    const size_t nameLength = std::strlen(LOG_NAME);
    return path.size() >= nameLength &&
           path.compare(path.size() - nameLength, nameLength, LOG_NAME) == 0;
}

long diskBytes() {
    const char* bytes = std::getenv("DUNGEON_DISK_BYTES");
    return bytes != nullptr ? std::strtol(bytes, nullptr, 10) : 0;
}

long written = 0;

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    if (!isTheLog(fd)) {
        return syscall(SYS_write, fd, data, size);
    }
    const long room = diskBytes() - written;
    if (room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t taken = size < static_cast<size_t>(room) ? size : static_cast<size_t>(room);
    const ssize_t count = syscall(SYS_write, fd, data, taken);
    if (count > 0) {
        written += count;
    }
    return count;
}
