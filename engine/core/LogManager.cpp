#include "engine/core/LogManager.h"

#include <cstdarg>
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
    }
    file = std::fopen(fileName.c_str(), "w");
    Manager::startUp();
    return file == nullptr ? -1 : 0;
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
