/*
 * Gives the fuzz targets a private folder, input files in it and a started engine. The folder is
 * made by the first call that needs its path, which may be the one naming the log in
 * startFuzzEngine. A failure to make the folder, write an input or open the log aborts the
 * process.
 */
#include "FuzzFiles.h"

#include "engine/core/LogManager.h"
#include "engine/graphics/ResourceManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// In memory when we can: rewriting a file on disk thousands of times a second waits on the disk.
std::string makeFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dungeon-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("dungeon fuzz: mkdtemp");
        std::abort();
    }
    return pattern;
}

struct Folder {
    std::string path = makeFolder();
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& fuzzFolder() {
    static Folder folder;
    return folder.path;
}

std::string fuzzFile(const std::string& name) {
    return fuzzFolder() + "/" + name;
}

void writeFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    // Mode wb empties the file, so nothing of a longer earlier input remains. An empty input skips
    // fwrite and leaves a file of 0 bytes.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size)) {
        std::perror("dungeon fuzz: cannot write the input file");
        std::abort();
    }
    std::fclose(file);
}

void startFuzzEngine() {
    engine::LogManager& log = engine::LogManager::getInstance();
    log.setLogFileName(fuzzFile("fuzz.log"));
    if (log.startUp() != 0) {
        std::fprintf(stderr, "dungeon fuzz: cannot open the log: %s\n", log.getError().c_str());
        std::abort();
    }
    engine::ResourceManager::getInstance().startUp();
}

void trimFuzzLog() {
    static unsigned calls = 0;
    // Calls 1024, 2048 and so on start the log again; the others only count.
    if (++calls % 1024 == 0) {
        engine::LogManager::getInstance().startUp();
    }
}
