/*
 * Checks that a recorded game survives being packed into a short text code, that playing from the
 * code gives the same game, and that damaged or foreign codes are refused with a readable message.
 * The good path runs from a log through codeOfLog and encoded to GameCode::decode and a headless
 * replay. The bad path takes a good code apart with bodyOf, or builds a body by hand, then goes
 * through sealed and codeOf, so the checksum fits and decode has to find the planted fault itself.
 * The digest of the monsters is taken from the working directory, so a GameFolder is set up before
 * codeOfLog is called.
 */
#include "record/GameCode.h"
#include "record/RulesLine.h"
#include "start/MonsterDigest.h"
#include "tests/tools/GameFolder.h"
#include "tools/replay/HeadlessReplay.h"
#include "tools/replay/ReplayLog.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string RECORDINGS = std::string(GAME_DATA_DIR) + "/tests/replays/";
const char* const RECORDED[] = {"lost-in-battle-answers-2", "lost-to-party-death",
                                "resize-in-battle", "won-answers-1"};

// The format as tools/README-replay.md writes it down, read and written here on its own.
const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Collects six bits per character and takes a byte off the top whenever eight are held. Bits left
// at the end are dropped as padding: two characters give 12 bits, so one byte and four spare bits.
// Characters must come from ALPHABET, because find gives npos for others and that would fill the
// buffer with ones.
std::vector<std::uint8_t> bytesOf(const std::string& code) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (char ch : code) {
        // Bytes already taken stay in the upper bits and are shifted out in time; the cast to a
        // byte cuts them off, so the buffer needs no clearing.
        bits = bits << 6 | static_cast<std::uint32_t>(ALPHABET.find(ch));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    return bytes;
}

// The reverse of bytesOf, with no padding character at the end.
std::string codeOf(const std::vector<std::uint8_t>& bytes) {
    std::string code;
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        // With up to four bits left over, a new byte makes at most 12, so this gives one or two
        // characters.
        for (held += 8; held >= 6;) {
            held -= 6;
            code += ALPHABET[(bits >> held) & 63];
        }
    }
    // The last two or four bits are filled up with zeros on the right. The single byte 0xff gives
    // 63, then its last two bits as 3 << 4 = 48, so "_w".
    return held > 0 ? code + ALPHABET[(bits << (6 - held)) & 63] : code;
}

// The body with a CRC-32 (big-endian) after it.
std::vector<std::uint8_t> sealed(std::vector<std::uint8_t> body) {
    // The bit-reflected CRC-32: it starts from all ones, takes the lowest bit first and is
    // inverted at the end. All three must match what decode computes, or every sealed code would
    // fail on its checksum instead of on the fault under test.
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t byte : body) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
        }
    }
    crc = ~crc;
    for (int shift = 24; shift >= 0; shift -= 8) {
        body.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return body;
}

// The bytes without their four checksum bytes, ready to be changed and sealed again. The code must
// hold at least four bytes, since the subtraction is unsigned.
std::vector<std::uint8_t> bodyOf(const std::string& code) {
    std::vector<std::uint8_t> bytes = bytesOf(code);
    bytes.resize(bytes.size() - 4);
    return bytes;
}

// Leaves leftAtFrame at its default, which the round trip expects to read back as -1.
GameCode codeOfLog(const ReplayLog& log) {
    GameCode code;
    code.seed = log.getSeed();
    code.rules = RulesLine::RULES;
    code.monsters = MonsterDigest::ofWorkingDirectory();
    for (const ReplayLog::Key& key : log.getKeys()) {
        code.keys.push_back({key.frame, key.code});
    }
    return code;
}

// An empty text is how encode reports failure. The check here does not stop the test, so a caller
// then goes on with an empty code.
std::string encoded(const GameCode& code) {
    std::string error;
    const std::string text = code.encode(error);
    EXPECT_FALSE(text.empty()) << error;
    return text;
}

} // namespace

// Each recorded game becomes a short code that gives back its seed and every key in its frame,
// and the game played from the code alone is the recorded game, to its end screen.
TEST(GameCode, ARecordedGameGoesToACodeAndBackAndPlaysTheSameGame) {
    GameFolder data;
    ASSERT_TRUE(data.wasEntered());
    for (const char* name : RECORDED) {
        ReplayLog log;
        std::string error;
        ASSERT_TRUE(log.read(RECORDINGS + name + ".log", error)) << error;
        const std::string text = encoded(codeOfLog(log));
        std::cout << name << ": " << log.getKeys().size() << " keys, a code of " << text.size()
                  << " characters\n";
        EXPECT_LE(text.size(), 300u) << name;
        EXPECT_EQ(text.find_first_not_of(ALPHABET), std::string::npos) << text;

        GameCode back;
        ASSERT_TRUE(back.decode(text, error)) << name << ": " << error;
        EXPECT_EQ(back.seed, log.getSeed());
        EXPECT_EQ(back.rules, RulesLine::RULES);
        EXPECT_EQ(back.monsters, MonsterDigest::ofWorkingDirectory());
        EXPECT_EQ(back.leftAtFrame, -1);
        // Stops here if the counts differ, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(back.keys.size(), log.getKeys().size()) << name;
        for (size_t i = 0; i < back.keys.size(); ++i) {
            EXPECT_EQ(back.keys[i].frame, log.getKeys()[i].frame) << name << " key " << i;
            EXPECT_EQ(back.keys[i].code, log.getKeys()[i].code) << name << " key " << i;
        }

        // The code also has to be found behind the rest of a link, after "#game=".
        ReplayLog fromCode;
        ASSERT_TRUE(fromCode.readCode("https://example.org/dungeon.html#game=" + text, error))
            << error;
        const HeadlessReplay replay = HeadlessReplay::play(fromCode);
        EXPECT_TRUE(replay.whole) << name << ": " << replay.divergence.expected << " / "
                                  << replay.divergence.replayed;
        // The log is played as well, so both endings come from the same replay code.
        EXPECT_EQ(replay.ending, HeadlessReplay::play(log).ending) << name;
    }
}

// Needs no GameFolder, as the digest is a plain number here.
TEST(GameCode, KeysOfAnyCodeAndTheFrameTheGameWasLeftInComeBack) {
    GameCode code;
    code.seed = 4294967295u;
    code.rules = 7;
    code.monsters = 0xdeadbeef;
    // Edge values: two keys in the same frame, 1023 as the highest key code taken (1024 is refused
    // below), and a long gap before the last key.
    code.keys = {{0, ' '}, {0, 'q'}, {5, 1023}, {999999999, '4'}};
    code.leftAtFrame = GameCode::MAX_FRAME;
    GameCode back;
    std::string error;
    ASSERT_TRUE(back.decode(encoded(code), error)) << error;
    EXPECT_EQ(back.seed, code.seed);
    EXPECT_EQ(back.rules, 7);
    EXPECT_EQ(back.monsters, code.monsters);
    EXPECT_EQ(back.leftAtFrame, code.leftAtFrame);
    ASSERT_EQ(back.keys.size(), code.keys.size());
    for (size_t i = 0; i < code.keys.size(); ++i) {
        EXPECT_EQ(back.keys[i].frame, code.keys[i].frame);
        EXPECT_EQ(back.keys[i].code, code.keys[i].code);
    }
    // A game of more keys than a code holds says so instead of giving none.
    GameCode endless = code;
    // These keys also share one frame, far more than the 64 that decode takes, yet the message
    // must be about the length.
    endless.keys.assign(20000, {999999999, '9'});
    EXPECT_EQ(endless.encode(error), "");
    EXPECT_NE(error.find("the game is too long for a code ("), std::string::npos) << error;
    // Each bad key follows one at frame 999999999, so its frame also runs backwards; the test asks
    // for an error without fixing its words.
    for (const GameCode::Key& bad : {GameCode::Key{-1, ' '}, GameCode::Key{3, 1024}}) {
        GameCode wrong = code;
        wrong.keys.push_back(bad);
        EXPECT_EQ(wrong.encode(error), "");
        EXPECT_FALSE(error.empty());
    }
}

// Whatever is wrong with a code, it is refused with one sentence, never read as another game.
TEST(GameCode, ABadCodeIsRefusedWithOneSentence) {
    GameFolder data;
    ReplayLog log;
    std::string error;
    ASSERT_TRUE(log.read(RECORDINGS + "won-answers-1.log", error)) << error;
    const std::string good = encoded(codeOfLog(log));
    std::vector<std::uint8_t> future = bodyOf(good);
    // The first byte of the body is the format number.
    future[0] = GameCode::FORMAT + 1;
    std::vector<std::uint8_t> longer = bodyOf(good);
    longer.push_back(0x08);
    // The head of a code (format, rules, seed 0, digest) and a count of keys.
    const auto head = [](std::uint8_t keys) {
        return std::vector<std::uint8_t>{GameCode::FORMAT, 1, 0, 0xde, 0xad, 0xbe, 0xef, keys};
    };
    // The count agrees with the 65 keys that follow, so the limit of 64 per frame is the rule that
    // is broken.
    std::vector<std::uint8_t> crowded = head(65);
    crowded.insert(crowded.end(), 65, 0x00); // 65 space bars at frame 0
    crowded.push_back(0);
    std::vector<std::uint8_t> farKey = head(1);
    farKey.insert(farKey.end(), {0xf7, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0});
    std::vector<std::uint8_t> oddKey = head(1);
    oddKey.insert(oddKey.end(), {0x0f, 0x80, 0x08, 0}); // frame 1, key code 1024
    // A code of the format before this one, sealed again in this one.
    const auto inThisFormat = [](const std::string& code) {
        // Only the format byte and the checksum change, so decode gets past its version check and
        // reaches the frame numbers behind it.
        std::vector<std::uint8_t> body = bodyOf(code);
        body[0] = GameCode::FORMAT;
        return codeOf(sealed(body));
    };
    // Used twice below: as it stands it is refused for its old format, and resealed in this format
    // for its ending.
    const std::string leftLate = "AQGp9f_JBqHms7cBuQv__________39m39u7";
    GameCode otherRules = codeOfLog(log);
    otherRules.rules = RulesLine::RULES + 1;
    struct Case {
        const char* what;
        std::string text;
        std::string said;
    };
    // Each text goes with a fragment its message must contain. Cutting three characters removes 18
    // bits, less than the 32 of the checksum, so that cut falls inside it. The cases made with
    // sealed have a fitting checksum and must be caught by later checks.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"cut after its first half", good.substr(0, good.size() / 2), "is cut short"},
        {"cut by one character", good.substr(0, good.size() - 1), "is cut short"},
        {"cut inside its checksum", good.substr(0, good.size() - 3), "is cut short"},
        {"a character changed",
         good.substr(0, 20) + (good[20] == 'A' ? 'B' : 'A') + good.substr(21), "changed character"},
        {"a character no code has", good.substr(0, 20) + "%" + good.substr(21), "no game's code"},
        {"from a future version", codeOf(sealed(future)), "newer version of the game"},
        {"keys after the end", codeOf(sealed(longer)), "after the game's end"},
        {"absurdly long", std::string(GameCode::MAX_LENGTH + 1, 'A'), "too long"},
        {"more keys in a frame than the game takes", codeOf(sealed(crowded)),
         "has 65 keys at frame 0 (its key 65), more than the 64 the game takes in one frame"},
        {"a key's delta near the top of 64 bits", codeOf(sealed(farKey)),
         "has a key beyond frame 1000000000 (its key 1)"},
        {"a key code out of range", codeOf(sealed(oddKey)),
         "has a key code out of range (its key 1, code 1024)"},
        // Sums that overflowed a 64-bit long (the ending) and a 32-bit one (the second key).
        {"left beyond the last frame", inThisFormat(leftLate), "is left beyond frame 1000000000"},
        {"a second key beyond the last frame", inThisFormat("AQGp9f_JBqHms7cCgaDZ5h35____PwAJaWzd"),
         "has a key beyond frame 1000000000 (its key 2)"},
        {"of the format before the sprites counted", leftLate,
         "is from an older version of the game (code format 1; this game reads format 2)"},
    };
    for (const Case& bad : cases) {
        GameCode code;
        // Cleared so that a message left from the case before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(code.decode(bad.text, error)) << bad.what;
        EXPECT_NE(error.find(bad.said), std::string::npos) << bad.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << bad.what;
    }
    ReplayLog refused;
    // This code is well formed, and decode alone accepts other rules, as the rules 7 above show.
    // It is readCode that compares them with the rules this game plays.
    EXPECT_FALSE(refused.readCode(encoded(otherRules), error));
    EXPECT_NE(error.find("was recorded by rules 2; this game plays rules 1"), std::string::npos)
        << error;
    // Every single character changed to any other of the alphabet is caught.
    for (size_t at = 0; at < good.size(); ++at) {
        // One character covers at most six neighbouring bits, and a CRC-32 notices any such change
        // in the bytes. If the last character is partly padding, a change there may leave the
        // bytes as they were, so decode must refuse padding that is not zero.
        for (char other : ALPHABET) {
            std::string changed = good;
            changed[at] = other;
            GameCode code;
            EXPECT_TRUE(changed == good || !code.decode(changed, error)) << "at " << at;
        }
    }
}
