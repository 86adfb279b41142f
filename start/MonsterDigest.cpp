#include "start/MonsterDigest.h"

#include "catalogue/MonsterManager.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// FNV-1a, 32 bits.
void mix(std::uint32_t& digest, const std::string& bytes) {
    for (char ch : bytes) {
        digest ^= static_cast<unsigned char>(ch);
        digest *= 16777619u;
    }
}

} // namespace

std::uint32_t MonsterDigest::ofWorkingDirectory() {
    std::uint32_t digest = 2166136261u;
    for (const MonsterManager::CatalogueEntry& entry : MonsterManager::getCatalogue()) {
        std::ifstream file(entry.statFile, std::ios::binary);
        const bool present = file.is_open();
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        mix(digest, entry.label + (present ? " present " : " missing ") +
                        std::to_string(bytes.size()) + ":");
        mix(digest, bytes);
    }
    return digest;
}
