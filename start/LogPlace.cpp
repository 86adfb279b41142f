/*
 * Works out where the game's log folder lies and hands it back open and checked. The environment
 * gives a path, the parents on that path are made where missing, and the last folder is then made
 * and opened relative to its open parent. A refusal comes back as text in the result, with the
 * descriptor left at -1.
 */
#include "start/LogPlace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "/home/p/" -> "/home/p", "/" -> "": a folder to append "/name" to.
std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::string LogPlace::folder(const Environment& environment) {
    // A relative state home is passed over as if unset, so the home folder decides. A state home
    // of "/" is trimmed to nothing and gives "/dungeon", not "//dungeon".
    if (!environment.stateHome.empty() && environment.stateHome.front() == '/') {
        return withoutTrailingSlashes(environment.stateHome) + "/dungeon";
    }
    if (!environment.home.empty()) {
        return withoutTrailingSlashes(environment.home) + "/.local/state/dungeon";
    }
    return "";
}

bool LogPlace::make(const std::string& folder, std::string* failed) {
    const auto fail = [failed](const std::string& part, int reason) {
        if (failed != nullptr) {
            *failed = part + ": " + std::strerror(reason);
        }
        return false;
    };
    if (folder.empty()) {
        return fail("(no folder)", ENOENT);
    }
    // Starting at 1 skips the leading slash, so "/a/b" makes "/a" and then "/a/b". A part that
    // exists is no failure here, even if it is a file; the stat after the loop, which follows
    // links, settles whether the whole path is a folder.
    for (std::size_t from = 1;;) {
        const std::size_t slash = folder.find('/', from);
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return fail(part, errno);
        }
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        return fail(folder, errno);
    }
    return S_ISDIR(status.st_mode) || fail(folder, ENOTDIR);
}

LogPlace::Opened LogPlace::open(const std::string& folder) {
    Opened opened;
    opened.folder = folder;
    const std::size_t slash = folder.rfind('/');
    // The path must split into a parent and a name: "/dungeon" gives "/" and "dungeon", while a
    // path ending in a slash has no name.
    if (folder.empty() || folder.front() != '/' || slash + 1 == folder.size()) {
        opened.problem = "no state folder is known";
        return opened;
    }
    const std::string stateHome = slash == 0 ? "/" : folder.substr(0, slash);
    const std::string name = folder.substr(slash + 1);
    std::string failed;
    if (!make(stateHome, &failed)) {
        opened.problem = "cannot make " + failed;
        return opened;
    }
    const int home = ::open(stateHome.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home < 0) {
        opened.problem = stateHome + ": " + std::strerror(errno);
        return opened;
    }
    // Working from the open parent keeps the making, opening and looking in one directory even if
    // its path is renamed meanwhile.
    if (mkdirat(home, name.c_str(), 0700) != 0 && errno != EEXIST) {
        opened.problem = "cannot make " + folder + ": " + std::strerror(errno);
        ::close(home);
        return opened;
    }
    const int fd = openat(home, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved at once, because the calls below may overwrite errno before the message is built.
    const int reason = errno;
    struct stat status {};
    const bool seen = fstatat(home, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(home);
    if (fd < 0) {
        // A link is refused even to a folder of the player's: it could as well lead to another's.
        opened.problem = folder + ": " +
                         (seen && S_ISLNK(status.st_mode)    ? "it is a symbolic link"
                          : seen && !S_ISDIR(status.st_mode) ? "it is not a folder"
                                                             : std::strerror(reason));
    } else if (fstat(fd, &status) != 0) {
        opened.problem = folder + ": " + std::strerror(errno);
    } else if (status.st_uid != geteuid()) {
        opened.problem = folder + ": it belongs to another user";
    } else {
        // The caller now owns the descriptor; a refused one is closed below instead.
        opened.folderFd = fd;
        return opened;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return opened;
}

LogPlace::Environment LogPlace::ofThisProcess() {
    Environment environment;
    if (const char* stateHome = std::getenv("XDG_STATE_HOME")) {
        environment.stateHome = stateHome;
    }
    if (const char* home = std::getenv("HOME")) {
        environment.home = home;
    }
    if (environment.home.empty()) {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf may give -1 for no fixed limit, hence the fallback size. The entry's strings lie
        // in this buffer, so the home path is copied out while it still lives.
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd account{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            environment.home = found->pw_dir;
        }
    }
    return environment;
}
