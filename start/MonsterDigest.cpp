#include "start/MonsterDigest.h"

#include "catalogue/MonsterManager.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// Bytes past this are not read: no stat or sprite file the game loads comes near it, and its
// size still counts.
constexpr long LONGEST_READ = 1L << 20;

// FNV-1a, 32 bits.
void mix(std::uint32_t& digest, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        digest ^= static_cast<unsigned char>(bytes[i]);
        digest *= 16777619u;
    }
}

void mix(std::uint32_t& digest, const std::string& text) {
    mix(digest, text.data(), text.size());
}

// A regular file's bytes; anything else (missing, a folder, a device) is only named.
void mixFile(std::uint32_t& digest, const std::string& path) {
    struct stat info {};
    std::FILE* file = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
                          ? std::fopen(path.c_str(), "rb")
                          : nullptr;
    if (file == nullptr) {
        mix(digest, " missing:");
        return;
    }
    mix(digest, " present " + std::to_string(info.st_size) + ":");
    char buffer[4096];
    long read = 0;
    for (size_t got = 0;
         read < LONGEST_READ && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;
         read += static_cast<long>(got)) {
        mix(digest, buffer, got);
    }
    std::fclose(file);
}

} // namespace

std::uint32_t MonsterDigest::ofWorkingDirectory() {
    std::uint32_t digest = 2166136261u;
    for (const MonsterManager::CatalogueEntry& entry : MonsterManager::getCatalogue()) {
        mix(digest, entry.label);
        mixFile(digest, entry.statFile);
        // A sprite missing or refused leaves its monster out of the catalogue, which changes
        // every draw of a monster after it.
        mixFile(digest, entry.spriteFile);
    }
    return digest;
}
