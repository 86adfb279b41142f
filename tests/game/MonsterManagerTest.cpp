// The monster catalogue with the game's own eight monsters: what start-up loads, and the
// fresh copies handed out by label or at random.

#include "catalogue/MonsterManager.h"
#include "creatures/Monster.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/graphics/Sprite.h"
#include "support/GameScreen.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Math;
using engine::ResourceManager;
using engine::WorldManager;

namespace {

// One row of expected values per monster, compared with what the catalogue and its copies report.
struct Kind {
    const char* label;
    int color;
};

// The order is the load order. Entry i stands for catalogue index i, so a scripted draw of 3 must
// give "imp". The loops below also count on exactly eight entries.
const Kind kinds[] = {{"centaur", 3}, {"statue", 7},   {"werewolf", 7}, {"imp", 1},
                      {"slime", 4},   {"advslime", 5}, {"satyr", 3},    {"dragon", 2}};

// Starts the catalogue with the given folder as the working directory, then goes back.
void startCatalogueIn(const fs::path& folder) {
    // The catalogue opens its files by relative paths such as monsters/stat-statue.txt, so the
    // working directory decides which data it loads. That directory belongs to the whole process,
    // so it is put back for the tests that follow.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    MonsterManager::getInstance().startUp();
    fs::current_path(previous);
}

// A catalogue started by the test itself; shut down again when the test ends.
class OwnCatalogue : public ::testing::Test {
protected:
    // The catalogue is a singleton, so monsters left in it would carry over into the next test.
    // The destructor body runs before the members are destroyed, so the screen still exists during
    // the shutdown.
    ~OwnCatalogue() override { catalogue.shutDown(); }

    // Built before the test body runs, so the log already exists when the test starts the
    // catalogue.
    TestScreen screen;
    MonsterManager& catalogue = MonsterManager::getInstance();
};

} // namespace

TEST(MonsterManager, StartUpLoadsTheEightMonstersInOrder) {
    // No test line calls startUp here: the catalogue is already filled once a screen is built with
    // these arguments.
    GameScreen screen(80, 41, true);
    MonsterManager& catalogue = MonsterManager::getInstance();
    ASSERT_EQ(catalogue.getCount(), 8);
    std::string loaded;
    for (int i = 0; i < 8; ++i) {
        const Kind& kind = kinds[i];
        SCOPED_TRACE(kind.label);
        EXPECT_EQ(catalogue.getLabel(i), kind.label);
        // The expected lines are joined into one string, so the search at the end succeeds only if
        // they stand in the log in this order with nothing between them.
        loaded += std::string("Loaded ") + kind.label + " successfully\n";
        Monster* copy = catalogue.getMonster(kind.label);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getColor(), kind.color);
        EXPECT_NE(copy->getSprite(), nullptr);
        // The sprite is filed in the resource manager under the monster's own label, and a copy
        // points to that same sprite instead of having one of its own.
        EXPECT_EQ(copy->getSprite(), ResourceManager::getInstance().getSprite(kind.label));
    }
    EXPECT_NE(screen.logText().find(loaded), std::string::npos) << screen.logText();
}

TEST(MonsterManager, SecondStartUpLoadsNothing) {
    GameScreen screen(80, 41, true);
    const std::string log = screen.logText();
    // Starting a running catalogue counts as success: it returns 0 and leaves both the log and the
    // eight monsters as they were.
    EXPECT_EQ(MonsterManager::getInstance().startUp(), 0);
    EXPECT_EQ(screen.logText(), log);
    EXPECT_EQ(MonsterManager::getInstance().getCount(), 8);
}

// The resource manager stays up; the catalogue takes its sprites along when it shuts down, so
// a restart loads the eight monsters again instead of finding their labels taken.
TEST(MonsterManager, RestartLoadsTheEightMonstersAgain) {
    GameScreen screen(80, 41, true);
    MonsterManager& catalogue = MonsterManager::getInstance();
    ASSERT_EQ(catalogue.getCount(), 8);
    catalogue.shutDown();
    EXPECT_EQ(catalogue.getCount(), 0);
    for (const Kind& kind : kinds) {
        EXPECT_EQ(ResourceManager::getInstance().getSprite(kind.label), nullptr) << kind.label;
    }

    // The first start logged the same eight lines. Only the text after this mark is compared, and
    // compared exactly, so a single extra line during the restart fails the test.
    const size_t before = screen.logText().size();
    EXPECT_EQ(catalogue.startUp(), 0);
    ASSERT_EQ(catalogue.getCount(), 8);
    std::string loaded;
    for (const Kind& kind : kinds) {
        loaded += std::string("Loaded ") + kind.label + " successfully\n";
    }
    EXPECT_EQ(screen.logText().substr(before), loaded);
    EXPECT_NE(catalogue.getMonster("dragon"), nullptr);
}

// Uses three copies of one monster: the first is changed, the second shows that copies do not
// affect each other, and the third, made after the changes, shows that the template kept its
// values.
TEST(MonsterManager, CopiesAreIndependentOfTheTemplateAndOfEachOther) {
    GameScreen screen(80, 41, true);
    MonsterManager& catalogue = MonsterManager::getInstance();
    Monster* first = catalogue.getMonster("imp");
    Monster* second = catalogue.getMonster("imp");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // A copy is already in the world when getMonster returns it, so the test neither inserts nor
    // deletes it.
    EXPECT_TRUE(WorldManager::getInstance().containsObject(first));
    EXPECT_TRUE(WorldManager::getInstance().containsObject(second));
    EXPECT_EQ(first->getSprite(), second->getSprite());

    // Read before the changes below, because the later comparisons need the untouched values.
    const std::string name = first->getName();
    const std::string description = first->getDesc();
    const int health = first->getHealth();
    const int reward = first->getReward();
    EXPECT_EQ(second->getName(), name);
    EXPECT_EQ(second->getHealth(), health);
    EXPECT_EQ(second->getAttack(), first->getAttack());
    EXPECT_EQ(second->getReward(), reward);
    EXPECT_EQ(second->getDesc(), description);

    first->damage(health - 1);
    first->setName("Greedy Imp");
    first->setReward(reward + 50);
    first->setDesc("It wants your gold back.");
    EXPECT_EQ(second->getHealth(), health);
    EXPECT_EQ(second->getName(), name);

    // Had the first call handed out the template itself, this copy would now be called "Greedy
    // Imp" and carry 50 more reward.
    Monster* third = catalogue.getMonster("imp");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getHealth(), health);
    EXPECT_EQ(third->getName(), name);
    EXPECT_EQ(third->getReward(), reward);
    EXPECT_EQ(third->getDesc(), description);
}

TEST(MonsterManager, SlimesShareAFileButNotASprite) {
    GameScreen screen(80, 41, true);
    Monster* slime = MonsterManager::getInstance().getMonster("slime");
    Monster* advslime = MonsterManager::getInstance().getMonster("advslime");
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(advslime, nullptr);
    ASSERT_NE(slime->getSprite(), nullptr);
    ASSERT_NE(advslime->getSprite(), nullptr);
    // Each label has a sprite object of its own even though the drawings have the same width. The
    // labels must differ, because sprites are looked up by label.
    EXPECT_NE(slime->getSprite(), advslime->getSprite());
    EXPECT_EQ(slime->getSprite()->getLabel(), "slime");
    EXPECT_EQ(advslime->getSprite()->getLabel(), "advslime");
    EXPECT_EQ(slime->getSprite()->getWidth(), advslime->getSprite()->getWidth());
    EXPECT_EQ(slime->getColor(), 4);
    EXPECT_EQ(advslime->getColor(), 5);
}

TEST(MonsterManager, UnknownLabelGivesNothingAndLogsNothing) {
    GameScreen screen(80, 41, true);
    const std::string log = screen.logText();
    EXPECT_EQ(MonsterManager::getInstance().getMonster("goblin"), nullptr);
    // Labels are matched with their case, so "Imp" does not find "imp".
    EXPECT_EQ(MonsterManager::getInstance().getMonster("Imp"), nullptr);
    EXPECT_EQ(MonsterManager::getInstance().getMonster(""), nullptr);
    EXPECT_EQ(screen.logText(), log);
}

TEST(MonsterManager, RandomMonsterLogsItsChoiceAndGivesACopy) {
    GameScreen screen(80, 41, true);
    MonsterManager& catalogue = MonsterManager::getInstance();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kinds[i].label);
        const std::string expectedName = catalogue.getMonster(kinds[i].label)->getName();
        // Fixes the next random draw to i, so every index of the catalogue is chosen once.
        Math::scriptRanges({i});
        Monster* chosen = catalogue.randomMonster();
        // The number after the dash is the count of monsters, not the last index: with eight
        // loaded, the draws run from 0 to 7.
        EXPECT_EQ(screen.lastLogLine(),
                  "0-8, chose " + std::to_string(i) + " -> " + kinds[i].label);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->getName(), expectedName);
        EXPECT_EQ(chosen->getColor(), kinds[i].color);
        EXPECT_TRUE(WorldManager::getInstance().containsObject(chosen));
    }
}

namespace {

// The statue's files spoiled one way or another: the statue is refused with these lines and
// the game plays with the seven others.
struct Spoiled {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything. It gets the
    // root of the copied data folder.
    void (*spoil)(const fs::path& data);
    // The exact lines expected between those of the centaur and the werewolf, the statue's
    // neighbours in load order.
    std::vector<std::string> logged;
};

// Removing the file first makes a new one, so the permissions of the copied file do not matter.
// Binary mode keeps the line endings as given, which the LF case depends on.
void rewrite(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

const fs::path statueStats = fs::path("monsters") / "stat-statue.txt";
const fs::path statueSprite = fs::path("sprites") / "mon-statue-spr.txt";

// A refused stat file ends with a "Could not load" line after the line giving the cause, while a
// refused sprite logs its cause alone. Stat lines are counted from 0 and sprite lines from 1, so
// the first line of each file appears under a different number.
const Spoiled spoilings[] = {
    {"stat_file_removed",
     [](const fs::path& data) { fs::remove(data / statueStats); },
     {"Looking for 'name' found ''",
      "ERROR: Could not load monsters/stat-statue.txt. Error at line 0"}},
    {"name_too_long_for_the_battle_message",
     [](const fs::path& data) {
         // 45 letters is one more than the longest name allowed, 44. The other lines are well
         // formed, so the name alone causes the refusal.
         rewrite(data / statueStats, "name " + std::string(45, 'S') +
                                         "\r\nhealth 9\r\nattack 9\r\nreward 9\r\n"
                                         "description Stone.\r\neof\r\n");
     },
     {"ERROR: monsters/stat-statue.txt line 0: name length 45 is outside 0 to 44",
      "ERROR: Could not load monsters/stat-statue.txt. Error at line 0"}},
    {"name_line_in_LF_alone",
     [](const fs::path& data) {
         // Only the name line lacks its CR; the lines after it end in CR LF.
         rewrite(data / statueStats, "name Stone Statue\nhealth 9\r\nattack 9\r\nreward 9\r\n"
                                     "description Stone.\r\neof\r\n");
     },
     {"ERROR: monsters/stat-statue.txt line 0: ends in LF alone where the others end in CR LF",
      "ERROR: Could not load monsters/stat-statue.txt. Error at line 0"}},
    {"sprite_as_large_as_the_screen",
     [](const fs::path& data) {
         // The header matches the 41 rows of 80 characters that follow, so the width is the only
         // reason to refuse it: 80 against a limit of 54.
         std::string sprite = "sprite 80 41\n";
         for (int row = 0; row < 41; ++row) {
             sprite += std::string(80, '#') + "\n";
         }
         rewrite(data / statueSprite, sprite + "end\n");
     },
     {"ERROR: Cannot load sprite 'statue': sprites/mon-statue-spr.txt:1: width 80 is more "
      "than the 54 columns a sprite may have here"}},
};

} // namespace

// Takes the fixture that does not start the catalogue, because the files have to be spoiled before
// start-up reads them.
class CatalogueWithASpoiledMonster : public OwnCatalogue,
                                     public ::testing::WithParamInterface<Spoiled> {};

TEST_P(CatalogueWithASpoiledMonster, RandomMonsterChoosesAmongTheLoadedOnly) {
    TempFolder folder{"monster-manager-test"};
    // The spoiling works on copies, so the game's own data stays intact for the other tests.
    fs::copy(fs::path(GAME_DATA_DIR) / "monsters", folder.path / "monsters");
    fs::copy(fs::path(GAME_DATA_DIR) / "sprites", folder.path / "sprites");
    GetParam().spoil(folder.path);
    startCatalogueIn(folder.path);

    std::vector<std::string> expected = {"Loaded centaur successfully"};
    expected.insert(expected.end(), GetParam().logged.begin(), GetParam().logged.end());
    expected.emplace_back("Loaded werewolf successfully");
    const std::vector<std::string> lines = splitLines(screen.logText());
    // std::search looks for the expected lines as one unbroken run, so an extra line between the
    // neighbours fails as well as a missing one.
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()),
              lines.end())
        << screen.logText();
    ASSERT_EQ(catalogue.getCount(), 7);
    // The refused statue leaves no gap: the werewolf moves from index 2 to 1 and the later
    // monsters each move up by one.
    std::vector<std::string> labels;
    for (const Kind& kind : kinds) {
        if (std::string(kind.label) != "statue") {
            labels.emplace_back(kind.label);
        }
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(catalogue.getLabel(i), labels[static_cast<size_t>(i)]);
        Math::scriptRanges({i});
        EXPECT_NE(catalogue.randomMonster(), nullptr);
        // The range shrinks with the catalogue. A draw of 1 must log "0-7, chose 1 -> werewolf".
        EXPECT_EQ(screen.lastLogLine(),
                  "0-7, chose " + std::to_string(i) + " -> " + labels[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(catalogue.getMonster("statue"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Statue, CatalogueWithASpoiledMonster, ::testing::ValuesIn(spoilings),
                         [](const auto& param) { return std::string(param.param.what); });

// With no data files, start-up leaves the catalogue empty, and both ways of asking for a monster
// must then return null.
TEST_F(OwnCatalogue, EmptyCatalogueHasNoMonsterToGive) {
    TempFolder empty{"monster-manager-test"};
    startCatalogueIn(empty.path);
    ASSERT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(catalogue.randomMonster(), nullptr);
    EXPECT_EQ(catalogue.getMonster("imp"), nullptr);
}
