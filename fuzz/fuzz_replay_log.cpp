// Arbitrary bytes as a game log for a replay. The reader either refuses them with one line or
// gives keys in range whose frames never go backwards, each of them among the lines to check;
// anything else stops the fuzzer.
#include "engine/core/ReplayLines.h"
#include "tools/replay/ReplayLog.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayLog log;
    std::string error;
    if (!log.parse(text, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    long lastFrame = 0;
    size_t keyLines = 0;
    for (const ReplayLog::Key& key : log.getKeys()) {
        if (key.code < 0 || key.code > engine::KEY_CODE_MAX || key.frame < lastFrame ||
            key.frame > ReplayLog::MAX_FRAME) {
            __builtin_trap();
        }
        lastFrame = key.frame;
    }
    for (const std::string& line : log.getLines()) {
        keyLines += line.rfind("Key ", 0) == 0 ? 1 : 0;
        if (line.size() > ReplayLog::MAX_LINE_BYTES || line.find('\n') != std::string::npos) {
            __builtin_trap();
        }
    }
    if (keyLines != log.getKeys().size()) {
        __builtin_trap();
    }
    return 0;
}
