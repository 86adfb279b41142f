// Reading monster stat files into the catalogue: the two line readers, what loads, and what
// is refused with which log lines. The stat fixtures in tests/data/stats keep their exact
// bytes (CR LF unless a case is about line ends).

#include "catalogue/MonsterManager.h"
#include "catalogue/StatFileReader.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::ResourceManager;

namespace {

std::string fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/stats/" + name;
}

std::string couldNotLoad(const std::string& path, int line) {
    return "ERROR: Could not load " + path + ". Error at line " + std::to_string(line);
}

// "two-spaces.txt" -> "two_spaces", for the names of the table's cases.
std::string caseName(const std::string& file) {
    std::string name = file.substr(0, file.find('.'));
    for (char& ch : name) {
        if (ch == '-') {
            ch = '_';
        }
    }
    return name;
}

// A started catalogue with nothing in it: started in an empty folder, where none of the
// game's own stat files is found.
class StatFileTest : public ::testing::Test {
protected:
    StatFileTest() {
        TempFolder empty{"stat-file-test"};
        const fs::path previous = fs::current_path();
        fs::current_path(empty.path);
        catalogue.startUp();
        fs::current_path(previous);
    }
    ~StatFileTest() override { catalogue.shutDown(); }

    // Marks the log; linesSinceMark() then gives what was written after it.
    void markLog() { logMark = screen.logText().size(); }
    std::vector<std::string> linesSinceMark() const {
        return splitLines(screen.logText().substr(logMark));
    }

    TestScreen screen;
    MonsterManager& catalogue = MonsterManager::getInstance();
    size_t logMark = 0;
};

} // namespace

// ---- The readers, line by line ----

TEST_F(StatFileTest, ReadersCountGoodLinesAndFlagWrongKeys) {
    struct Step {
        const char* key;
        bool isInt;
        int intValue;
        const char* stringValue;
        int error;
        int counter;
    };
    // readers.txt: "name Grub", "health -17 apples", "Attack 5", "reward",
    // "describe it all", "description  Two spaces", "eof", each ending in CR LF.
    const Step steps[] = {
        {"name", false, 0, "Grub", 0, 1},    {"health", true, -17, "", 0, 2},
        {"attack", true, -1, "", 1, 2},      {"reward", true, 0, "", 0, 3},
        {"description", false, 0, "", 1, 3}, {"description", false, 0, " Two spaces", 0, 4},
        {"eof", true, 0, "", 0, 5},
    };
    std::ifstream file(fixture("readers.txt"), std::ios::binary);
    ASSERT_TRUE(file.is_open());
    int counter = 0;
    markLog();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        int error = 7;
        if (step.isInt) {
            EXPECT_EQ(readLineInt(file, &counter, step.key, &error), step.intValue);
        } else {
            EXPECT_EQ(readLineString(file, &counter, step.key, &error), step.stringValue);
        }
        EXPECT_EQ(error, step.error);
        EXPECT_EQ(counter, step.counter);
    }
    // Only the string reader reports a wrong key, with as many characters as the key has.
    EXPECT_EQ(linesSinceMark(),
              std::vector<std::string>{"Looking for 'description' found 'describe it'"});
}

TEST_F(StatFileTest, ReadersWorkWithoutAnErrorFlag) {
    std::ifstream file(fixture("good.txt"), std::ios::binary);
    int counter = 0;
    EXPECT_EQ(readLineString(file, &counter, "name", nullptr), "Test Beast");
    EXPECT_EQ(readLineInt(file, &counter, "attack", nullptr), -1);
    EXPECT_EQ(readLineString(file, &counter, "reward", nullptr), "");
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(screen.lastLogLine(), "Looking for 'reward' found 'attack'");
}

TEST_F(StatFileTest, HugeLineWithoutLineEndIsReadWithoutTrouble) {
    TempFolder folder{"stat-file-test"};
    const std::string path = (folder.path / "huge.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "name " << std::string(5 * 1024 * 1024, 'x');
    }
    std::ifstream file(path, std::ios::binary);
    int counter = 0;
    int error = 1;
    const std::string name = readLineString(file, &counter, "name", &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(name.substr(0, 4), "xxxx");

    // The whole file is its name line, so loading it stops at the missing health line.
    EXPECT_FALSE(catalogue.loadMonster(path, fixture("wide-spr.txt"), "huge", 3));
    EXPECT_EQ(screen.lastLogLine(), couldNotLoad(path, 1));
    EXPECT_EQ(catalogue.getCount(), 0);
}

// ---- Files that load ----

struct LoadedCase {
    const char* file;
    const char* name;
    int health;
    int attack;
    int reward;
    std::string description;
};

class StatFileLoads : public StatFileTest, public ::testing::WithParamInterface<LoadedCase> {};

TEST_P(StatFileLoads, RegistersTheTemplateWithItsSpriteAndColour) {
    const LoadedCase& c = GetParam();
    markLog();
    EXPECT_TRUE(catalogue.loadMonster(fixture(c.file), fixture("wide-spr.txt"), "beast", 6));
    EXPECT_EQ(linesSinceMark(), std::vector<std::string>{"Loaded beast successfully"});
    ASSERT_EQ(catalogue.getCount(), 1);
    EXPECT_EQ(catalogue.getLabel(0), "beast");

    Monster* copy = catalogue.getMonster("beast");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), c.name);
    EXPECT_EQ(copy->getHealth(), c.health);
    EXPECT_EQ(copy->getAttack(), c.attack);
    EXPECT_EQ(copy->getReward(), c.reward);
    EXPECT_EQ(copy->getDesc(), c.description);
    EXPECT_EQ(copy->getColor(), 6);
    ASSERT_NE(copy->getSprite(), nullptr);
    EXPECT_EQ(copy->getSprite(), ResourceManager::getInstance().getSprite("beast"));
    EXPECT_EQ(copy->getSprite()->getWidth(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StatFileLoads,
    ::testing::Values(
        LoadedCase{"good.txt", "Test Beast", 42, 7, 13, "A beast made for testing."},
        // The one character after the key is skipped; a second space belongs to the name.
        LoadedCase{"two-spaces.txt", " Spaced Beast", 42, 7, 13, "A beast made for testing."},
        // Another monster's lines after "eof" are never read.
        LoadedCase{"after-eof.txt", "Test Beast", 42, 7, 13, "A beast made for testing."},
        // The ends of every range.
        LoadedCase{"least.txt", "Test Beast", 1, 0, 0, ""},
        LoadedCase{"extreme.txt", "Test Beast", MonsterManager::MAX_HEALTH,
                   MonsterManager::MAX_ATTACK, MonsterManager::MAX_REWARD,
                   std::string(MonsterManager::MAX_DESCRIPTION, 'y')}),
    [](const auto& param) { return caseName(param.param.file); });

// ---- Files that are refused ----

struct RefusedCase {
    const char* file;
    // The "Looking for" line before the error line; empty when there is none.
    const char* lookingFor;
    // The line named in the error line; -1 for the missing end marker.
    int errorLine;
};

class StatFileRefused : public StatFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(StatFileRefused, LogsTheFailureAndLeavesTheCatalogueAlone) {
    const RefusedCase& c = GetParam();
    const std::string path = fixture(c.file);
    std::vector<std::string> expected;
    if (*c.lookingFor != '\0') {
        expected.emplace_back(c.lookingFor);
    }
    expected.push_back(c.errorLine < 0 ? "ERROR: No eof in monster stat"
                                       : couldNotLoad(path, c.errorLine));
    markLog();
    EXPECT_FALSE(catalogue.loadMonster(path, fixture("wide-spr.txt"), "beast", 6));
    EXPECT_EQ(linesSinceMark(), expected);
    EXPECT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(catalogue.getLabel(0), "");
    EXPECT_EQ(catalogue.getMonster("beast"), nullptr);
    EXPECT_EQ(ResourceManager::getInstance().getSprite("beast"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StatFileRefused,
    ::testing::Values(
        // With LF line ends the end marker loses its last letter: "eo".
        RefusedCase{"lf-endings.txt", "", -1},
        RefusedCase{"capital-name.txt", "Looking for 'name' found 'NAME'", 0},
        RefusedCase{"capital-health.txt", "", 1}, RefusedCase{"capital-attack.txt", "", 2},
        RefusedCase{"capital-reward.txt", "", 3},
        RefusedCase{"capital-description.txt", "Looking for 'description' found 'Description'", 4},
        RefusedCase{"short-description-key.txt", "Looking for 'description' found 'desc: A bea'",
                    4},
        RefusedCase{"swapped-lines.txt", "Looking for 'name' found 'heal'", 0},
        RefusedCase{"capital-eof.txt", "", -1}, RefusedCase{"no-eof.txt", "", -1},
        RefusedCase{"no-such-file.txt", "Looking for 'name' found ''", 0}),
    [](const auto& param) { return caseName(param.param.file); });

// ---- Values outside their ranges ----

struct OutOfRangeCase {
    const char* file;
    // The zero-based line of the value.
    int line;
    const char* what;
    long long value;
    long long lowest;
    long long highest;
};

class StatValueOutOfRange : public StatFileTest,
                            public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(StatValueOutOfRange, IsRefusedAtItsLine) {
    const OutOfRangeCase& c = GetParam();
    const std::string path = fixture(c.file);
    markLog();
    EXPECT_FALSE(catalogue.loadMonster(path, fixture("wide-spr.txt"), "beast", 6));
    const std::vector<std::string> expected = {
        "ERROR: " + path + " line " + std::to_string(c.line) + ": " + c.what + " " +
            std::to_string(c.value) + " is outside " + std::to_string(c.lowest) + " to " +
            std::to_string(c.highest),
        couldNotLoad(path, c.line)};
    EXPECT_EQ(linesSinceMark(), expected);
    EXPECT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(ResourceManager::getInstance().getSprite("beast"), nullptr);
}

constexpr long long maxHealth = MonsterManager::MAX_HEALTH;
constexpr long long maxAttack = MonsterManager::MAX_ATTACK;
constexpr long long maxReward = MonsterManager::MAX_REWARD;

INSTANTIATE_TEST_SUITE_P(
    Files, StatValueOutOfRange,
    ::testing::Values(
        // A health of 0 or less would be dead on arrival and pay nothing.
        OutOfRangeCase{"zero-health.txt", 1, "health", 0, 1, maxHealth},
        OutOfRangeCase{"negative-health.txt", 1, "health", -3, 1, maxHealth},
        // "health: 42" reads no number at all, so 0.
        OutOfRangeCase{"colon-health.txt", 1, "health", 0, 1, maxHealth},
        OutOfRangeCase{"bare-keys.txt", 1, "health", 0, 1, maxHealth},
        OutOfRangeCase{"over-health.txt", 1, "health", maxHealth + 1, 1, maxHealth},
        // Too big for an int: read as the largest int, whose first blow would overflow.
        OutOfRangeCase{"huge-attack.txt", 2, "attack", 2147483647, 0, maxAttack},
        OutOfRangeCase{"negative-attack.txt", 2, "attack", -1, 0, maxAttack},
        OutOfRangeCase{"huge-reward.txt", 3, "reward", 2147483647, 0, maxReward},
        // "reward -5 gold": a kill would take gold away.
        OutOfRangeCase{"trailing-text.txt", 3, "reward", -5, 0, maxReward},
        OutOfRangeCase{"long-description.txt", 4, "description length", 81, 0,
                       MonsterManager::MAX_DESCRIPTION}),
    [](const auto& param) { return caseName(param.param.file); });

// A template at the top of every range fights and pays without overflowing anything (the
// sanitize build checks the arithmetic).
TEST_F(StatFileTest, ExtremeMonsterFightsAndPaysWithinRange) {
    ASSERT_TRUE(catalogue.loadMonster(fixture("extreme.txt"), fixture("wide-spr.txt"), "beast", 6));
    PartyManager& party = PartyManager::getInstance();
    party.startUp();
    Adventurer* paladin = party.getPartyMember(0);
    ASSERT_NE(paladin, nullptr);
    for (int round = 0; round < 3; ++round) {
        Monster* monster = catalogue.getMonster("beast");
        ASSERT_NE(monster, nullptr);
        const int blow = monster->doAttack();
        EXPECT_GE(blow, MonsterManager::MAX_ATTACK / 2);
        EXPECT_LE(blow, MonsterManager::MAX_ATTACK);
        paladin->setHealth(100);
        paladin->damage(blow);
        EXPECT_EQ(paladin->getHealth(), 0);
        monster->damage(paladin->doAttack());
        EXPECT_GT(monster->getHealth(), 0);
        monster->damage(MonsterManager::MAX_HEALTH);
        EXPECT_TRUE(monster->isDead());
    }
    EXPECT_EQ(party.getTreasure(), 3 * MonsterManager::MAX_REWARD);
    party.shutDown();
}

// A monster's sprite fits the screen grid; a larger one is refused at load, so the battle
// never has to place what it cannot show.
TEST_F(StatFileTest, SpriteLargerThanTheScreenIsRefused) {
    struct Case {
        const char* sprite;
        const char* size;
    };
    for (const Case& c : {Case{"too-wide-spr.txt", "81 x 1"}, Case{"too-tall-spr.txt", "1 x 42"}}) {
        SCOPED_TRACE(c.sprite);
        markLog();
        EXPECT_FALSE(catalogue.loadMonster(fixture("good.txt"), fixture(c.sprite), "beast", 3));
        EXPECT_EQ(linesSinceMark(),
                  std::vector<std::string>{"ERROR: Sprite " + fixture(c.sprite) + " is " + c.size +
                                           ", larger than the screen's 80 x 41"});
        EXPECT_EQ(catalogue.getCount(), 0);
        EXPECT_EQ(ResourceManager::getInstance().getSprite("beast"), nullptr);
    }
    EXPECT_TRUE(
        catalogue.loadMonster(fixture("good.txt"), fixture("screen-wide-spr.txt"), "beast", 3));
}

TEST_F(StatFileTest, LabelAlreadyRegisteredIsRefusedSilently) {
    ASSERT_TRUE(catalogue.loadMonster(fixture("good.txt"), fixture("wide-spr.txt"), "beast", 3));
    markLog();
    EXPECT_FALSE(
        catalogue.loadMonster(fixture("other.txt"), fixture("narrow-spr.txt"), "beast", 5));
    EXPECT_TRUE(linesSinceMark().empty());
    EXPECT_EQ(catalogue.getCount(), 1);
    Monster* copy = catalogue.getMonster("beast");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Test Beast");
    EXPECT_EQ(copy->getColor(), 3);
    EXPECT_EQ(copy->getSprite()->getWidth(), 11);
}

TEST_F(StatFileTest, HundredthLoadIsRefusedSilently) {
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(catalogue.loadMonster(fixture("good.txt"), fixture("wide-spr.txt"),
                                          "beast" + std::to_string(i), 2))
            << i;
    }
    markLog();
    EXPECT_FALSE(catalogue.loadMonster(fixture("good.txt"), fixture("wide-spr.txt"), "beast99", 2));
    EXPECT_TRUE(linesSinceMark().empty());
    EXPECT_EQ(catalogue.getCount(), 99);
    EXPECT_EQ(catalogue.getLabel(98), "beast98");
    EXPECT_EQ(catalogue.getMonster("beast99"), nullptr);
    EXPECT_EQ(ResourceManager::getInstance().getSprite("beast99"), nullptr);
}

TEST_F(StatFileTest, SpriteThatFailsLeavesTheCatalogueUnchanged) {
    for (const char* sprite : {"bad-spr.txt", "no-such-spr.txt"}) {
        SCOPED_TRACE(sprite);
        markLog();
        EXPECT_FALSE(catalogue.loadMonster(fixture("good.txt"), fixture(sprite), "beast", 3));
        for (const std::string& line : linesSinceMark()) {
            EXPECT_NE(line, "Loaded beast successfully");
        }
        EXPECT_EQ(catalogue.getCount(), 0);
        EXPECT_EQ(catalogue.getMonster("beast"), nullptr);
    }
    // Nothing of the failed loads stands in the way of the label.
    EXPECT_TRUE(catalogue.loadMonster(fixture("good.txt"), fixture("wide-spr.txt"), "beast", 3));
    EXPECT_EQ(catalogue.getCount(), 1);
}
