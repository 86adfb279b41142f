// Arbitrary bytes as a game log for a replay, as a game's code (or a link to one), and as the
// bytes of a code sealed with their checksum, so that every branch behind the checksum is reached
// too. The log reader either refuses them with one line or gives keys in range whose frames never
// go backwards, each of them among the lines to check. The code reader either refuses them with
// one line or gives such keys, and the code written again from what it read reads back the same;
// anything else stops the fuzzer. Built with UndefinedBehaviorSanitizer: no sum or shift of the
// readers may overflow.
#include "engine/core/ReplayLines.h"
#include "record/GameCode.h"
#include "tools/replay/ReplayLog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void readAsCode(std::string_view text) {
    GameCode code;
    std::string error;
    if (!code.decode(GameCode::fromLink(text), error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
    } else {
        long lastFrame = 0;
        for (const GameCode::Key& key : code.keys) {
            if (key.code < 0 || key.code > GameCode::MAX_KEY_CODE || key.frame < lastFrame ||
                key.frame > GameCode::MAX_FRAME) {
                __builtin_trap();
            }
            lastFrame = key.frame;
        }
        GameCode again;
        const std::string written = code.encode(error);
        if (written.empty() || !again.decode(written, error) || again.seed != code.seed ||
            again.rules != code.rules || again.monsters != code.monsters ||
            again.leftAtFrame != code.leftAtFrame || again.keys.size() != code.keys.size()) {
            __builtin_trap();
        }
    }
    ReplayLog log;
    if (!log.readCode(text, error) && (error.empty() || error.find('\n') != std::string::npos)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readAsCode(text);
    readAsCode(GameCode::sealed(std::vector<std::uint8_t>(data, data + size)));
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
        if (key.code < 0 || key.code > engine::ReplayLines::KEY_CODE_MAX || key.frame < lastFrame ||
            key.frame > engine::ReplayLines::MAX_FRAME) {
            __builtin_trap();
        }
        lastFrame = key.frame;
    }
    for (const std::string& line : log.getLines()) {
        keyLines += engine::ReplayLines::isKeyLine(line) ? 1 : 0;
        if (line.size() > ReplayLog::MAX_LINE_BYTES || line.find('\n') != std::string::npos) {
            __builtin_trap();
        }
    }
    if (keyLines != log.getKeys().size()) {
        __builtin_trap();
    }
    return 0;
}
