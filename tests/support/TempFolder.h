#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A folder of the test's own under the system's temporary folder, removed again afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "dungeon-test") {
        static int made = 0;
        path = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

// The lines of a text, without their line ends.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
