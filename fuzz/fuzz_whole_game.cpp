// The whole game played headless from the fuzz input: the walk, its events, battles and end
// screens on the 80 x 41 memory display, with every key and every die taken from the input.
// Each byte either lets frames pass without a key, presses one of the game's keys, or presses
// any key code at all (the four bytes after it); every die takes what its range needs from the
// bytes that follow (and, once they run out, from a small generator). The game is played until
// the input runs out, an end screen shows (its space bar would end the process) or the frame
// limit is reached. No crash, no leak, no frame that works longer than the bound.
//
// The same bytes, before the game, are also what a terminal sends to the terminal's key decoder:
// fed byte by byte with gaps taken from the first byte (some within the escape delay, some
// beyond it), and fed at once. Every key it gives is a key code the engine knows, never more
// keys than bytes; it keeps no byte once the delay has run out or the input is finished; a key
// is due only while bytes wait, and at its due time the decoder moves on; and bytes that arrive
// apart but within the delay give the keys they give arriving at once.
#include "FuzzFiles.h"

#include "catalogue/MonsterManager.h"
#include "engine/core/GameManager.h"
#include "engine/core/Math.h"
#include "engine/graphics/MemoryDisplay.h"
#include "engine/input/ScriptedKeyboard.h"
#include "engine/terminal/KeyDecoder.h"
#include "scenes/EndScreen.h"
#include "scenes/SceneManager.h"
#include "start/GameStartup.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr long FRAME_LIMIT = 10000;
// Drawing is most of a frame's cost: a frame is drawn when a key was pressed for it, and every
// sixteenth frame besides.
constexpr long DRAW_EVERY = 16;
// A frame's own work, counted in this thread's CPU time: a machine busy with other programs
// (or a process stopped for a while) makes a frame take longer by the clock, not by this.
constexpr auto FRAME_BOUND = std::chrono::seconds(1);
const int gameKeys[] = {'1',   '2',   ' ',   '\n', '\r', 'a', 'd', 'w', 's', 'j',
                        'k',   'h',   'l',   'x',  27,   'q', 'Q', 3,   26,  Keyboard::RESIZE,
                        0x102, 0x103, 0x104, 0x105};

// The bytes of one input, read front to back; past the end every read gives 0.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool isEmpty() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

InputBytes* input = nullptr;
// Once the input has run out the dice go on from a small generator of their own: dice that all
// came up the same could hold the game in a loop that draws until it meets another value.
uint32_t afterInput = 0;

uint8_t nextDieByte() {
    if (!input->isEmpty()) {
        return input->next();
    }
    afterInput = afterInput * 1664525u + 1013904223u;
    return static_cast<uint8_t>(afterInput >> 24);
}

// Any value of the range: as many bytes as the range needs.
int die(int lowest, int highest) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(highest) - lowest) + 1;
    uint64_t value = 0;
    for (uint64_t left = span - 1; left > 0; left >>= 8) {
        value = (value << 8) | nextDieByte();
    }
    return static_cast<int>(lowest + static_cast<int64_t>(value % span));
}

float chance() {
    return static_cast<float>(nextDieByte()) / 255.0f;
}

// The decoder's keys: a character code, Esc included, or a named key; never a bare CR.
bool isDecodedKey(int key) {
    return (key >= 0 && key <= 255 && key != '\r') ||
           (key >= Keyboard::UP && key <= Keyboard::PAGE_DOWN) ||
           (key >= Keyboard::functionKey(1) && key <= Keyboard::functionKey(12));
}

// Takes every key the decoder can give at `now`, checking each.
void drainKeys(KeyDecoder& decoder, KeyDecoder::Clock::time_point now, std::vector<int>& keys) {
    for (;;) {
        const size_t waiting = decoder.size();
        const int key = decoder.next(now);
        if (key == Keyboard::NO_KEY) {
            return;
        }
        if (!isDecodedKey(key) || decoder.size() >= waiting) {
            __builtin_trap();
        }
        keys.push_back(key);
    }
}

// The keys of the bytes fed one at a time, `gapOf(i)` after the byte before, each key taken as
// soon as it is there; at the end the input is finished.
template <typename Gap> std::vector<int> decodeApart(const uint8_t* data, size_t size, Gap gapOf) {
    constexpr auto delay = std::chrono::milliseconds(50);
    KeyDecoder decoder(delay);
    KeyDecoder::Clock::time_point now{};
    std::vector<int> keys;
    for (size_t i = 0; i < size; ++i) {
        now += gapOf(i);
        drainKeys(decoder, now, keys);
        decoder.feed(data[i], now);
        drainKeys(decoder, now, keys);
        // A key is due only while bytes wait; at its due time the decoder moves on.
        const std::optional<KeyDecoder::Clock::time_point> due = decoder.keyDueAt();
        if (due.has_value() != (decoder.size() > 0) || (due && *due > now + delay)) {
            __builtin_trap();
        }
        if (due) {
            KeyDecoder probe = decoder;
            const size_t waiting = probe.size();
            if (probe.next(*due) == Keyboard::NO_KEY && probe.size() >= waiting) {
                __builtin_trap();
            }
        }
    }
    // Once the delay has run out nothing is kept.
    now += delay;
    drainKeys(decoder, now, keys);
    if (decoder.size() != 0 || decoder.keyDueAt().has_value() || keys.size() > size) {
        __builtin_trap();
    }
    return keys;
}

// The terminal's key decoder on the input as terminal bytes; see the top of the file.
void checkKeyDecoder(const uint8_t* data, size_t size) {
    const uint8_t gaps = size > 0 ? data[0] : 0;
    decodeApart(data, size, [gaps](size_t i) {
        return std::chrono::milliseconds(((gaps >> (i % 8)) & 1) != 0 ? 60 : 1);
    });
    const std::vector<int> apart =
        decodeApart(data, size, [](size_t) { return std::chrono::milliseconds(1); });

    KeyDecoder decoder(std::chrono::milliseconds(50));
    const KeyDecoder::Clock::time_point now{};
    for (size_t i = 0; i < size; ++i) {
        decoder.feed(data[i], now);
    }
    decoder.finish();
    std::vector<int> atOnce;
    drainKeys(decoder, now, atOnce);
    if (decoder.size() != 0 || atOnce != apart) {
        __builtin_trap();
    }
}

bool gameEnded() {
    return GameManager::getInstance().getGameOver() ||
           dynamic_cast<EndScreen*>(SceneManager::peek()) != nullptr;
}

// Starts the game through its own start-up, on the memory display and scripted keys; the log
// is the fuzz engine's.
GameStartup::Setup gameSetup(ScriptedKeyboard*& keyboard) {
    auto scripted = std::make_unique<ScriptedKeyboard>();
    keyboard = scripted.get();
    GameStartup::Setup setup;
    setup.display = std::make_unique<MemoryDisplay>(80, 41);
    setup.keyboard = std::move(scripted);
    setup.startLog = false;
    return setup;
}

std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        __builtin_trap();
    }
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs one frame; false once the game has ended.
bool playFrame(bool drawn) {
    const auto started = threadCpuTime();
    GameManager::getInstance().setDrawing(drawn);
    GameManager::getInstance().runFrames(1);
    if (threadCpuTime() - started > FRAME_BOUND) {
        __builtin_trap();
    }
    return !gameEnded();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    if (chdir(FUZZ_GAME_DATA_DIR) != 0) {
        __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trimFuzzLog();
    checkKeyDecoder(data, size);
    InputBytes bytes(data, size);
    input = &bytes;
    afterInput = static_cast<uint32_t>(size);
    Math::setDiceSource(die, chance);
    ScriptedKeyboard* keyboard = nullptr;
    GameStartup game(gameSetup(keyboard));
    if (!game.isReady() || MonsterManager::getInstance().getCount() != 8) {
        __builtin_trap();
    }

    long frames = 0;
    bool playing = true;
    while (playing && !bytes.isEmpty() && frames < FRAME_LIMIT) {
        const uint8_t choice = bytes.next();
        int idle = 1;
        bool pressed = choice >= 128;
        if (choice < 128) {
            idle = choice + 1;
        } else if (choice < 240) {
            keyboard->press(gameKeys[(choice - 128) % std::size(gameKeys)]);
        } else {
            uint32_t code = 0;
            for (int i = 0; i < 4; ++i) {
                code = (code << 8) | bytes.next();
            }
            keyboard->press(static_cast<int>(code));
        }
        for (int i = 0; i < idle && playing && frames < FRAME_LIMIT; ++i, ++frames) {
            playing = playFrame(pressed || frames % DRAW_EVERY == 0);
            pressed = false;
        }
    }

    game.tearDown();
    GameManager::getInstance().setDrawing(true);
    Math::setDiceSource({}, {});
    input = nullptr;
    return 0;
}
