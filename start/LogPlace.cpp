#include "start/LogPlace.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string LogPlace::folder(const Environment& environment) {
    if (!environment.stateHome.empty() && environment.stateHome.front() == '/') {
        return environment.stateHome + "/dungeon";
    }
    if (!environment.home.empty()) {
        return environment.home + "/.local/state/dungeon";
    }
    return "";
}

bool LogPlace::make(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    for (std::size_t from = 1;;) {
        const std::size_t slash = folder.find('/', from);
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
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

std::string LogPlace::logFileForThisPlayer() {
    const std::string place = folder(ofThisProcess());
    if (place.empty()) {
        return "";
    }
    // A folder that cannot be made is said by the log itself: it cannot be opened there.
    make(place);
    return place + "/" + LOG_FILE;
}
