// Reading monster stat files into the catalogue: the two line readers, what loads, and what
// is refused with which log lines. The stat fixtures in tests/data/stats keep their exact
// bytes (CR LF unless a case is about line ends).

#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "catalogue/StatFileReader.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/Math.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"
#include "support/GameScreen.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::GraphicsManager;
using engine::Math;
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

    // The whole file is its name line, far longer than a name may be.
    EXPECT_FALSE(catalogue.loadMonster(path, fixture("wide-spr.txt"), "huge", 3));
    EXPECT_EQ(screen.lastLogLine(), couldNotLoad(path, 0));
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
    // A file in LF line ends: said beside the missing end marker.
    bool lfLineEnds = false;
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
    if (c.lfLineEnds) {
        expected.push_back("ERROR: " + path +
                           ": its lines end in LF where the stat files end in CR LF");
    }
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
        RefusedCase{"lf-endings.txt", "", -1, true},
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

// ---- What fits its place on the screen ----
// (The description at its limit and one over: extreme.txt and long-description.txt above.)

// A stat file written by the test: the keyed lines with these values, each ending in CR LF
// but the line `lfLine` (counted from 0), which ends in LF alone. The monster survives any
// member's blow.
std::string writeStatFile(const fs::path& folder, const std::string& name,
                          const std::string& description, int lfLine = -1) {
    const std::string lines[] = {
        "name " + name, "health 1000", "attack 7", "reward 13", "description " + description,
        "eof"};
    const std::string path = (folder / "stat-beast.txt").string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 6; ++i) {
        out << lines[i] << (i == lfLine ? "\n" : "\r\n");
    }
    return path;
}

// A sprite file of a full rectangle of '#'.
std::string writeSprite(const fs::path& folder, int width, int height) {
    const std::string path = (folder / "beast-spr.txt").string();
    std::ofstream out(path, std::ios::binary);
    out << "sprite " << width << " " << height << "\n";
    for (int row = 0; row < height; ++row) {
        out << std::string(static_cast<size_t>(width), '#') << "\n";
    }
    out << "end\n";
    return path;
}

struct LimitCase {
    const char* what;
    std::string name;
    std::string description;
    int lfLine;
    // The line named and what is said of it; no line: the file loads.
    int errorLine;
    std::string error;
};

class StatFileLimits : public StatFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StatFileLimits, WhatFitsLoadsAndTheRestIsRefusedNamingTheLimit) {
    const LimitCase& c = GetParam();
    TempFolder folder{"stat-file-test"};
    const std::string path = writeStatFile(folder.path, c.name, c.description, c.lfLine);
    markLog();
    const bool loaded = catalogue.loadMonster(path, fixture("wide-spr.txt"), "beast", 6);
    if (c.error.empty()) {
        EXPECT_TRUE(loaded);
        EXPECT_EQ(linesSinceMark(), std::vector<std::string>{"Loaded beast successfully"});
        Monster* copy = catalogue.getMonster("beast");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getName(), c.name);
        EXPECT_EQ(copy->getDesc(), c.description);
        return;
    }
    EXPECT_FALSE(loaded);
    const std::vector<std::string> expected = {"ERROR: " + path + " line " +
                                                   std::to_string(c.errorLine) + ": " + c.error,
                                               couldNotLoad(path, c.errorLine)};
    EXPECT_EQ(linesSinceMark(), expected);
    EXPECT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(ResourceManager::getInstance().getSprite("beast"), nullptr);
}

const std::string nameAtLimit(MonsterManager::MAX_NAME, 'N');
const std::string descriptionAtLimit(MonsterManager::MAX_DESCRIPTION, 'd');
const std::string lfAlone = "ends in LF alone where the others end in CR LF";

INSTANTIATE_TEST_SUITE_P(
    Files, StatFileLimits,
    ::testing::Values(LimitCase{"name_at_the_limit", nameAtLimit, "Short.", -1, 0, ""},
                      LimitCase{"name_one_over", nameAtLimit + "N", "Short.", -1, 0,
                                "name length 45 is outside 0 to 44"},
                      LimitCase{"name_of_200", std::string(200, 'N'), "Short.", -1, 0,
                                "name length 200 is outside 0 to 44"},
                      // Read as "Centau" if it were let through.
                      LimitCase{"name_line_in_LF_alone", "Centaur", "Short.", 0, 0, lfAlone},
                      LimitCase{"health_line_in_LF_alone", "Centaur", "Short.", 1, 1, lfAlone},
                      LimitCase{"description_line_in_LF_alone", "Centaur", "Short.", 4, 4,
                                lfAlone}),
    [](const auto& param) { return std::string(param.param.what); });

// A monster's picture stands in its band of the battle screen, clear of the status lines.
TEST_F(StatFileTest, SpriteLargerThanItsPlaceIsRefusedNamingTheLimit) {
    struct Case {
        int width;
        int height;
        const char* error; // empty: loads
    };
    const Case cases[] = {
        {54, 8, ""},
        {55, 8, "width 55 is more than the 54 columns a sprite may have here"},
        {54, 9, "height 9 is more than the 8 rows a sprite may have here"},
        {80, 41, "width 80 is more than the 54 columns a sprite may have here"},
    };
    TempFolder folder{"stat-file-test"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string sprite = writeSprite(folder.path, c.width, c.height);
        markLog();
        const bool loaded = catalogue.loadMonster(fixture("good.txt"), sprite, "beast", 3);
        if (*c.error == '\0') {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(linesSinceMark(), std::vector<std::string>{"Loaded beast successfully"});
            catalogue.shutDown();
            catalogue.startUpEmpty();
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(linesSinceMark(), std::vector<std::string>{"ERROR: Cannot load sprite 'beast': " +
                                                             sprite + ":1: " + c.error});
        EXPECT_EQ(catalogue.getCount(), 0);
        EXPECT_EQ(ResourceManager::getInstance().getSprite("beast"), nullptr);
    }
}

// The longest name that loads keeps the whole of the longest battle message holding it on
// the screen, in the game's window and in the smallest one that folds it; the picture at its
// limit leaves the status lines whole.
TEST(StatFileLimitsOnScreen, LongestNameKeepsTheWholeBattleMessage) {
    for (const int windowRows : {ScreenLayout::ROWS, 24}) {
        SCOPED_TRACE(windowRows);
        GameScreen screen(80, 41, false);
        GraphicsManager::getInstance().setFoldableRows(ScreenLayout::foldableRows());
        screen.display().setWindowSize(80, windowRows);
        TempFolder folder{"stat-file-test"};
        MonsterManager& catalogue = MonsterManager::getInstance();
        catalogue.startUpEmpty();
        ASSERT_TRUE(
            catalogue.loadMonster(writeStatFile(folder.path, nameAtLimit, descriptionAtLimit),
                                  writeSprite(folder.path, MonsterManager::MAX_SPRITE_WIDTH,
                                              MonsterManager::MAX_SPRITE_HEIGHT),
                                  "beast", 3));

        SceneManager::push(new DungeonScene(60));
        auto* battle = new Battle();
        battle->addMonster(catalogue.getMonster("beast"));
        SceneManager::push(battle);
        screen.runFrames(1);
        screen.press('1');
        // The Paladin's strongest blow, and no backfire of his magic.
        Math::scriptRanges({100, 1});
        screen.press('1');
        screen.runFrames(1);

        const std::vector<std::string> rows = splitLines(screen.text());
        auto shown = [&rows](const std::string& line) {
            return std::find(rows.begin(), rows.end(), line) != rows.end();
        };
        const std::string message = "Paladin did 100 points of damage to " + nameAtLimit;
        ASSERT_EQ(message.size(), 80u);
        EXPECT_TRUE(shown(message)) << screen.text();
        EXPECT_TRUE(shown(std::string(18, ' ') + nameAtLimit)) << screen.text();
        EXPECT_TRUE(shown(descriptionAtLimit)) << screen.text();
        for (const char* status : {"Paladin: 100", "Cleric: 150", "Wizard: 50", "Rogue: 100"}) {
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                    [status](const std::string& row) {
                                        return row.compare(0, std::strlen(status) + 1,
                                                           std::string(status) + " ") == 0 ||
                                               row == status;
                                    }),
                      1)
                << status << "\n"
                << screen.text();
        }
    }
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
