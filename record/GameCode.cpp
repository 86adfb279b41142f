#include "record/GameCode.h"

#include "engine/input/InputManager.h"

#include <array>

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The keys a game is made of, each written in the three low bits of its frame's delta; the
// last number says the key's code follows on its own.
constexpr std::array<int, 7> COMMON_KEYS = {' ', '1', '2', '3', '4', 'y', 'n'};
constexpr unsigned OTHER_KEY = 7;
constexpr size_t CHECKSUM_BYTES = 4;
constexpr std::uint64_t LAST_FRAME = GameCode::MAX_FRAME;
constexpr int FORMAT_BEFORE_SPRITES = 1;

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const Bytes& bytes, size_t count) {
    std::uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
        }
    }
    return ~crc;
}

// Seven bits to a byte, lowest first, with the high bit set on every byte but the last: 300
// becomes 0xAC 0x02. Zero still takes one byte.
void putNumber(Bytes& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// Four bytes, highest first; read puts the checksum together in the same order.
void putWord(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Reads the bytes in order; once it runs past their end every read fails.
class Reader {
public:
    Reader(const Bytes& bytes, size_t end) : bytes(bytes), end(end) {}

    bool number(std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) {
                short_ = true;
                return false;
            }
            const std::uint8_t byte = bytes[at++];
            // The tenth byte may hold the 64th bit alone; more would not fit.
            if (shift == 63 && (byte & 0x7f) > 1) {
                return false;
            }
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    bool word(std::uint32_t& value) {
        if (end - at < 4) {
            short_ = true;
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | bytes[at++];
        }
        return true;
    }
    size_t left() const { return end - at; }
    bool ranShort() const { return short_; }

private:
    const Bytes& bytes;
    size_t end;
    size_t at = 0;
    bool short_ = false;
};

std::string toText(const Bytes& bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        // Only the bits not yet written are kept: at most 13 of them.
        bits = (bits & 0x1f) << 8 | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += ALPHABET[(bits >> held) & 63];
        }
    }
    if (held > 0) {
        text += ALPHABET[(bits << (6 - held)) & 63];
    }
    return text;
}

} // namespace

bool GameCode::isMeantAsCode(std::string_view text) {
    if (text.find(LINK_MARK) != std::string_view::npos) {
        return true;
    }
    return !text.empty() && text.front() == ALPHABET.front() &&
           text.find_first_not_of(ALPHABET) == std::string_view::npos;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view GameCode::fromLink(std::string_view text) {
    const size_t mark = text.find(LINK_MARK);
    return mark == std::string_view::npos ? text : text.substr(mark + LINK_MARK.size());
}

std::string GameCode::shown(std::string_view text) {
    constexpr size_t LONGEST = 24;
    std::string out;
    for (char ch : text.substr(0, LONGEST)) {
        out += ALPHABET.find(ch) == std::string_view::npos ? '?' : ch;
    }
    return text.size() > LONGEST ? out + "..." : out;
}

std::string GameCode::sealed(std::vector<std::uint8_t> body) {
    putWord(body, crc32(body, body.size()));
    return toText(body);
}

std::string GameCode::encode(std::string& error) const {
    Bytes bytes;
    bytes.push_back(FORMAT);
    putNumber(bytes, static_cast<std::uint64_t>(rules));
    putNumber(bytes, seed);
    putWord(bytes, monsters);
    putNumber(bytes, keys.size());
    long last = 0;
    for (const Key& key : keys) {
        if (key.frame < last || key.frame > MAX_FRAME || key.code < 0 || key.code > MAX_KEY_CODE) {
            error = "a key at frame " + std::to_string(key.frame) + " (code " +
                    std::to_string(key.code) + ") cannot be in a game's code";
            return "";
        }
        unsigned index = 0;
        while (index < COMMON_KEYS.size() && COMMON_KEYS[index] != key.code) {
            ++index;
        }
        putNumber(bytes, static_cast<std::uint64_t>(key.frame - last) << 3 | index);
        if (index == OTHER_KEY) {
            putNumber(bytes, static_cast<std::uint64_t>(key.code));
        }
        last = key.frame;
    }
    if (leftAtFrame >= 0 && (leftAtFrame < last || leftAtFrame > MAX_FRAME)) {
        error =
            "the game was left at frame " + std::to_string(leftAtFrame) + ", before its last key";
        return "";
    }
    putNumber(bytes, leftAtFrame < 0 ? 0 : static_cast<std::uint64_t>(leftAtFrame - last) + 1);
    std::string text = sealed(std::move(bytes));
    if (text.size() > MAX_LENGTH) {
        error = "the game is too long for a code (" + std::to_string(text.size()) + " characters)";
        return "";
    }
    return text;
}

bool GameCode::decode(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "is empty";
        return false;
    }
    if (text.size() > MAX_LENGTH) {
        error =
            "is too long to be a game's code (over " + std::to_string(MAX_LENGTH) + " characters)";
        return false;
    }
    Bytes bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (char ch : text) {
        const size_t value = ALPHABET.find(ch);
        if (value == std::string_view::npos) {
            error = "holds a character no game's code has";
            return false;
        }
        // Only the bits not yet read into a byte are kept: at most 13 of them.
        bits = (bits & 0x7f) << 6 | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    // The bits left over are the last character's padding, always zero in a code: any other
    // value is a change (or a cut) that the bytes alone would not show.
    const bool ragged = held >= 6 || (bits & ((1u << held) - 1)) != 0;
    return read(bytes, ragged, error);
}

bool GameCode::read(const std::vector<std::uint8_t>& bytes, bool ragged, std::string& error) {
    const size_t body = bytes.size() > CHECKSUM_BYTES ? bytes.size() - CHECKSUM_BYTES : 0;
    const bool intact = body > 0 && (static_cast<std::uint32_t>(bytes[body]) << 24 |
                                     static_cast<std::uint32_t>(bytes[body + 1]) << 16 |
                                     static_cast<std::uint32_t>(bytes[body + 2]) << 8 |
                                     bytes[body + 3]) == crc32(bytes, body);
    if (intact && !ragged && bytes[0] > FORMAT) {
        error = "is from a newer version of the game (code format " + std::to_string(bytes[0]) +
                "; this game reads format " + std::to_string(FORMAT) + ")";
        return false;
    }
    if (intact && !ragged && bytes[0] == FORMAT_BEFORE_SPRITES) {
        // Its monster digest leaves the sprites out: a sprite changed since would not show.
        error = "is from an older version of the game (code format " + std::to_string(bytes[0]) +
                "; this game reads format " + std::to_string(FORMAT) + ")";
        return false;
    }
    // Read to its end: with the checksum intact, what it holds; without, whether it was cut.
    Reader reader(bytes, intact ? body : bytes.size());
    GameCode found;
    std::uint64_t format = 0;
    std::uint64_t rulesRead = 0;
    std::uint64_t seedRead = 0;
    std::uint64_t count = 0;
    std::uint64_t ending = 0;
    std::string wrong;
    bool whole = false;
    // Frames are summed as unsigned 64-bit numbers and each sum is checked before it is made, so
    // no key's delta, however large, can overflow (a long may be 32 bits, as in the page).
    std::uint64_t frame = 0;
    if (reader.number(format) && reader.number(rulesRead) && reader.number(seedRead) &&
        reader.word(found.monsters) && reader.number(count)) {
        int keysInFrame = 0;
        for (std::uint64_t i = 0; i < count && wrong.empty(); ++i) {
            std::uint64_t packed = 0;
            std::uint64_t code = 0;
            if (!reader.number(packed)) {
                break;
            }
            const unsigned index = static_cast<unsigned>(packed & 7);
            if (index == OTHER_KEY && !reader.number(code)) {
                break;
            }
            const std::uint64_t delta = packed >> 3;
            const std::string number = "its key " + std::to_string(i + 1);
            if (delta > LAST_FRAME - frame) {
                wrong = "has a key beyond frame " + std::to_string(MAX_FRAME) + " (" + number + ")";
                break;
            }
            if (index == OTHER_KEY && code > MAX_KEY_CODE) {
                wrong = "has a key code out of range (" + number + ", code " +
                        std::to_string(code) + ")";
                break;
            }
            keysInFrame = delta == 0 && i > 0 ? keysInFrame + 1 : 1;
            frame += delta;
            if (keysInFrame > engine::InputManager::KEYS_PER_FRAME) {
                // The game takes no more in one frame: the rest would wait for a frame gone by.
                wrong = "has " + std::to_string(keysInFrame) + " keys at frame " +
                        std::to_string(frame) + " (" + number + "), more than the " +
                        std::to_string(engine::InputManager::KEYS_PER_FRAME) +
                        " the game takes in one frame";
                break;
            }
            found.keys.push_back({static_cast<long>(frame), index == OTHER_KEY
                                                                ? static_cast<int>(code)
                                                                : COMMON_KEYS[index]});
        }
        if (found.keys.size() == count && wrong.empty() && reader.number(ending)) {
            whole = true;
            if (ending > LAST_FRAME - frame + 1) {
                wrong = "is left beyond frame " + std::to_string(MAX_FRAME);
            } else {
                found.leftAtFrame = ending == 0 ? -1 : static_cast<long>(frame + ending - 1);
            }
        }
    }
    if (!intact) {
        const bool cut = reader.ranShort() || !whole || reader.left() < CHECKSUM_BYTES;
        error = cut ? "is cut short" : "has a changed character (its checksum does not match)";
        return false;
    }
    if (ragged) {
        error = "has a changed character (it is not as it was written)";
        return false;
    }
    if (format != FORMAT) {
        error = "is not a game's code (format " + std::to_string(format) + ")";
        return false;
    }
    if (!wrong.empty()) {
        error = wrong;
        return false;
    }
    if (!whole) {
        error = reader.ranShort() ? "is cut short" : "is not a game's code";
        return false;
    }
    if (reader.left() > 0) {
        error = "holds keys after the game's end";
        return false;
    }
    if (rulesRead > 1000000 || seedRead > 4294967295ULL) {
        error = "is not a game's code (its rules or seed are out of range)";
        return false;
    }
    found.rules = static_cast<int>(rulesRead);
    found.seed = static_cast<unsigned>(seedRead);
    *this = std::move(found);
    return true;
}
