// The hint line at the bottom right: what the keys do on the screen in front of the player.
#include "scenes/KeyHint.h"

#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "dungeon/PromptEvent.h"
#include "engine/core/GameManager.h"
#include "engine/core/Math.h"
#include "engine/input/InputManager.h"
#include "scenes/GameOver.h"
#include "scenes/GameWin.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <climits>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

using engine::GameManager;
using engine::InputManager;
using engine::Math;

namespace {

// The bottom row ends with the hint, its last letter in the last column.
bool endsWithHint(const std::string& row, const std::string& hint) {
    return row.size() == 80 && row.compare(80 - hint.size(), hint.size(), hint) == 0;
}

// The hint stands whole at the end of the row with a blank column before it: nothing else on
// the row touches or covers it (the hint is drawn first, so a text over it would cut it).
::testing::AssertionResult standsApart(const std::string& row, const std::string& hint) {
    if (!endsWithHint(row, hint)) {
        return ::testing::AssertionFailure() << "no whole hint \"" << hint << "\" in\n" << row;
    }
    const size_t start = 80 - hint.size();
    if (start > 0 && row[start - 1] != ' ') {
        return ::testing::AssertionFailure() << "a text touches the hint:\n" << row;
    }
    return ::testing::AssertionSuccess();
}

class KeyHintTest : public ::testing::Test {
protected:
    // A walk whose next step picks the event at `index` and starts it with the given rolls.
    void stepInto(int index, std::initializer_list<int> rolls) {
        Math::scriptRanges({index});
        Math::scriptRanges(rolls);
        Math::scriptFloats({0.0f});
        screen.runFrames(DungeonScene::STEP_FRAMES);
    }

    GameScreen screen{80, 41, true};
    DungeonScene* walk = nullptr;
    KeyHint* hint = nullptr;

    void SetUp() override {
        walk = new DungeonScene(60);
        SceneManager::push(walk);
        hint = new KeyHint();
    }
};

using Keys = std::vector<KeyHint::Key>;

TEST_F(KeyHintTest, WalkingOnlyLeaving) {
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "q quit")) << screen.row(40);
    EXPECT_EQ(screen.row(40).rfind("Gold: 0", 0), 0u);
}

TEST_F(KeyHintTest, MessageOnTheWalkWaitsForTheSpaceBar) {
    stepInto(1, {1, 1, 1});
    EXPECT_EQ(screen.row(2).find("You found gold") != std::string::npos, true);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, PromptAsksForOneOrTwoWithoutCoveringTheOptionOrTheGold) {
    // Stolen gold 5, then the chasm.
    stepInto(3, {5, 1});
    const std::string bottom = screen.row(40);
    EXPECT_TRUE(endsWithHint(bottom, "1/2 pick  space skip  q quit")) << bottom;
    EXPECT_NE(bottom.find("2) Find a way around"), std::string::npos) << bottom;
    EXPECT_EQ(bottom.rfind("Gold: 0", 0), 0u);
    Math::scriptRanges({50});
    screen.press('1');
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, BattleNamesTheAttackerKeysThenTheSpaceBar) {
    // The first monster of the catalogue, the centaur.
    stepInto(2, {0});
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "1 Paladin  2 Cleric  3 Wizard  4 Rogue  q quit"))
        << screen.row(40);
    // The Paladin strikes the centaur with a scripted 50, no mishap.
    Math::scriptRanges({50, 1});
    screen.press('1');
    screen.runFrames(2);
    // The monster's name is the data's; the message's form is the game's.
    EXPECT_NE(screen.text().find("Paladin did 50 points of damage to "), std::string::npos);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, AttackerHintNamesOnlyTheLiving) {
    PartyManager& party = PartyManager::getInstance();
    party.getPartyMember(1)->setHealth(0);
    stepInto(2, {0});
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "1 Paladin  3 Wizard  4 Rogue  q quit"))
        << screen.row(40);
    // A dead member's key still does what it does: he is chosen and cannot attack.
    screen.press('2');
    screen.runFrames(2);
    EXPECT_NE(screen.text().find("Cleric cannot attack because he is dead"), std::string::npos);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space continue  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, EndScreenLeavesWithTheSpaceBar) {
    SceneManager::push(new GameWin());
    screen.runFrames(1);
    EXPECT_TRUE(endsWithHint(screen.row(40), "space leave  q quit")) << screen.row(40);
}

TEST_F(KeyHintTest, QuitAsksOnTheWalkAndInABattleAndLeavesAtOnceOnAnEndScreen) {
    screen.runFrames(1);
    screen.press('q');
    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    EXPECT_TRUE(endsWithHint(screen.row(40), "Leave the game?  y yes  n no")) << screen.row(40);
    screen.press('n');

    stepInto(2, {0});
    screen.runFrames(1);
    screen.press(27);
    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    EXPECT_TRUE(endsWithHint(screen.row(40), "Leave the game?  y yes  n no")) << screen.row(40);
    // Held: the Paladin is not chosen, no frame passes.
    screen.press('1');
    screen.runFrames(3);
    EXPECT_NE(screen.text().find("Who is going to attack?"), std::string::npos);
    screen.press(' ');
    EXPECT_TRUE(endsWithHint(screen.row(40), "1 Paladin  2 Cleric  3 Wizard  4 Rogue  q quit"))
        << screen.row(40);
    screen.press('q');
    screen.press('y');
    EXPECT_TRUE(GameManager::getInstance().getGameOver());

    GameManager::getInstance().setGameOver(false);
    for (int key : {int{'q'}, 27}) {
        SceneManager::push(new GameOver());
        screen.runFrames(1);
        screen.press(key);
        EXPECT_TRUE(GameManager::getInstance().getGameOver()) << key;
        GameManager::getInstance().setGameOver(false);
    }
}

// The keys a line names, as a front end offers them: each with its code and its label.
TEST(KeyHintKeys, EachLineNamesItsKeysInItsOrder) {
    const struct {
        std::string line;
        Keys keys;
    } cases[] = {
        {"q quit", {{'q', "q quit"}}},
        {"space continue  q quit", {{' ', "space continue"}, {'q', "q quit"}}},
        {"space leave  q quit", {{' ', "space leave"}, {'q', "q quit"}}},
        {"1/2 pick  space skip  q quit",
         {{'1', "1"}, {'2', "2"}, {' ', "space skip"}, {'q', "q quit"}}},
        {"1 Paladin  3 Wizard  4 Rogue  q quit",
         {{'1', "1 Paladin"}, {'3', "3 Wizard"}, {'4', "4 Rogue"}, {'q', "q quit"}}},
        {KeyHint::LEAVE_QUESTION, {{'y', "y yes"}, {'n', "n no"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyHint::keysOf(c.line), c.keys) << c.line;
    }
}

// The keys follow what the bottom row shows: the hint of each screen, the question to leave
// while it is up, and the hint again once it is answered.
TEST_F(KeyHintTest, KeysAreTheBottomRowsKeys) {
    screen.runFrames(1);
    EXPECT_EQ(hint->getKeys(), (Keys{{'q', "q quit"}}));
    screen.press('q');
    EXPECT_EQ(hint->getKeys(), (Keys{{'y', "y yes"}, {'n', "n no"}}));
    screen.press('n');
    EXPECT_EQ(hint->getKeys(), (Keys{{'q', "q quit"}}));

    // Stolen gold 5, then the chasm: the answers' keys carry the answers' words.
    stepInto(3, {5, 1});
    EXPECT_EQ(
        hint->getKeys(),
        (Keys{
            {'1', "1 Jump"}, {'2', "2 Find a way around"}, {' ', "space skip"}, {'q', "q quit"}}));
    screen.press('2');
    EXPECT_EQ(hint->getKeys(), (Keys{{' ', "space continue"}, {'q', "q quit"}}));
    screen.press(' ');
    screen.runFrames(1);

    SceneManager::push(new GameOver());
    screen.runFrames(1);
    EXPECT_EQ(hint->getKeys(), (Keys{{' ', "space leave"}, {'q', "q quit"}}));
}

// Someone watching a game has keys of their own: the corner names them on every screen,
// a question's included, and without the answers' words.
TEST_F(KeyHintTest, AHintShownInsteadStandsOnEveryScreen) {
    hint->nameWatcherKeys("space pause  f fast");
    stepInto(3, {5, 1});
    EXPECT_TRUE(standsApart(screen.row(40), "space pause  f fast")) << screen.row(40);
    EXPECT_EQ(hint->getKeys(), (Keys{{' ', "space pause"}, {'f', "f fast"}}));
    hint->nameWatcherKeys("");
    screen.runFrames(1);
    EXPECT_TRUE(standsApart(screen.row(40), "1/2 pick  space skip  q quit")) << screen.row(40);
}

// The bottom row with the hint apart from the rest, then again with the question to leave up
// in its place; n takes the question away and gives back the same screen.
void checkBottomRow(TestScreen& screen, const KeyHint& hint, const std::string& where) {
    SCOPED_TRACE(where);
    // The gold counter catches up with a theft one frame after the question came.
    screen.runFrames(1);
    EXPECT_TRUE(standsApart(screen.row(40), hint.getViewString()));
    const std::string before = screen.text();
    screen.press('q');
    ASSERT_TRUE(InputManager::getInstance().isConfirmingQuit());
    EXPECT_TRUE(standsApart(screen.row(40), KeyHint::LEAVE_QUESTION));
    screen.press('n');
    EXPECT_EQ(screen.text(), before);
}

// Every question and every choice of attacker, with every party that can still walk and the
// widest gold counts: the hint, and the question to leave in its place, never touch another
// text on the bottom row (the gold counter, the second option of a question).
TEST(KeyHintBottomRow, HintNeverTouchesAnotherText) {
    // As wide as the gold counter gets; the imp steals 5 more.
    for (int gold : {INT_MIN + 100, INT_MAX}) {
        for (int alive = 1; alive < 16; ++alive) {
            SCOPED_TRACE("gold " + std::to_string(gold) + ", living members " +
                         std::to_string(alive));
            GameScreen screen{80, 41, true};
            SceneManager::push(new DungeonScene(60));
            const KeyHint* hint = new KeyHint();
            PartyManager& party = PartyManager::getInstance();
            party.addTreasure(gold);
            int firstLiving = -1;
            for (int member = 0; member < 4; ++member) {
                if ((alive & (1 << member)) == 0) {
                    party.getPartyMember(member)->setHealth(0);
                } else if (firstLiving < 0) {
                    firstLiving = member;
                }
            }
            screen.runFrames(1);
            checkBottomRow(screen, *hint, "walk");
            for (int kind = 1; kind <= 5; ++kind) {
                // The prompt event, stolen gold 5, the kind; the lost one is a living member.
                Math::scriptRanges({3, 5, kind});
                if (kind == PromptEvent::LostCompanion) {
                    Math::scriptRanges({firstLiving});
                }
                Math::scriptFloats({0.0f});
                screen.runFrames(DungeonScene::STEP_FRAMES);
                ASSERT_TRUE(screen.row(30).find("1) ") != std::string::npos) << kind;
                checkBottomRow(screen, *hint, "question " + std::to_string(kind));
                // Skipped with the space bar; the walk goes on.
                screen.press(' ');
            }
            // A battle against the centaur.
            Math::scriptRanges({2, 0});
            Math::scriptFloats({0.0f});
            screen.runFrames(DungeonScene::STEP_FRAMES + 1);
            ASSERT_NE(screen.text().find("Who is going to attack?"), std::string::npos);
            checkBottomRow(screen, *hint, "choice of attacker");
        }
    }
}

} // namespace
