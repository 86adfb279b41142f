// What the answers to the prompts do: the outcome tables at their boundaries, the battles some
// answers start, and answers that find nothing to act on.
#include "battle/Battle.h"
#include "catalogue/MonsterManager.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "dungeon/PromptEvent.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using engine::EventKeyboard;
using engine::IVector;
using engine::Math;

namespace {

using Healths = std::array<int, 4>;

// The prompt stands here after a start and after an answer it shows itself. An answer that starts
// a battle moves it to the second position, where it stays, even once the battle is gone, until
// the next start.
const IVector home(40, 2);
const IVector away(50, 50);
// The party as it is formed: Paladin, Cleric, Wizard, Rogue.
const Healths fresh{100, 150, 50, 100};
const int startingGold = 100;
// Every start draws this amount first, whatever the kind, but the gold drops only for ImpTheft:
// 100 - 40 leaves 60 while that prompt asks.
const int stolen = 40;
// The lost companion of every LostCompanion prompt here: the Cleric.
const int lostCleric = 1;

// Gives a row as the 80-column screen should show it: column 40 less half the length, rounded
// down, in leading blanks and none behind. "Greedy Imp" has 10 characters, so 35 blanks come
// first. The line may have at most 81 characters; with more the blank count turns negative and the
// cast makes it huge.
std::string centred(const std::string& line) {
    return std::string(static_cast<size_t>(40 - static_cast<int>(line.size()) / 2), ' ') + line;
}

PartyManager& party() {
    return PartyManager::getInstance();
}
Adventurer* member(int position) {
    return party().getPartyMember(position);
}

// Entries go by party position, so all four members must exist before the call.
void setHealths(const Healths& healths) {
    for (int i = 0; i < 4; ++i) {
        member(i)->setHealth(healths[static_cast<size_t>(i)]);
    }
}

Healths healths() {
    Healths now{};
    for (int i = 0; i < 4; ++i) {
        now[static_cast<size_t>(i)] = member(i)->getHealth();
    }
    return now;
}

// The cast also matches classes derived from T, so counting Monster counts every kind of monster
// in the world.
template <typename T> int countInWorld() {
    int count = 0;
    for (engine::Object* object : engine::WorldManager::getInstance().getAllObjects()) {
        if (dynamic_cast<T*>(object) != nullptr) {
            ++count;
        }
    }
    return count;
}

class PromptOutcomeTest : public ::testing::Test {
protected:
    // The expected sums rely on the party owning no gold before this adds 100. Passing false
    // builds the screen without loading the monsters, for the case where no battle can be set up.
    explicit PromptOutcomeTest(bool loadMonsters = true) : screen(80, 41, loadMonsters) {
        prompt = new PromptEvent();
        party().addTreasure(startingGold);
    }
    // Starts a prompt of the given kind with 40 gold stolen; the lost companion is the Cleric.
    void begin(int kind) {
        // Scripted numbers are used in the order they are queued, so this must match the draws of
        // a start: the amount of gold, then the kind, and for a lost companion also the position
        // of the member. A swapped pair would start another kind of prompt.
        Math::scriptRanges({stolen, kind});
        if (kind == PromptEvent::LostCompanion) {
            Math::scriptRanges({lostCleric});
        }
        prompt->start();
    }
    // Queues the rolls behind whatever is still unused, then hands the key straight to the prompt
    // without running a frame. The result is the handler's own, 1 for an answer it took. Call it
    // after begin has used up its numbers, or the answer would draw those first.
    int answer(int key, const std::vector<int>& rolls) {
        for (int roll : rolls) {
            Math::scriptRanges({roll});
        }
        EventKeyboard press(key);
        return prompt->eventHandler(&press);
    }

    GameScreen screen;
    PromptEvent* prompt = nullptr;
};

// One answer that ends without a battle. The health sets go by party position, and the gold change
// counts from after the theft: a returned theft is +40, from 60 back to 100.
struct Outcome {
    const char* name;
    int kind;
    int key;
    // In {20, 0, 3} the 20 makes the jump fail and the next draws pick who falls. Position 0 is
    // the Paladin, already dead in that row, so a second pick is needed and 3, the Rogue, dies.
    std::vector<int> rolls; // r, then any further draw the outcome makes
    Healths before;
    const char* text;
    Healths after;
    int goldChange; // from the gold while the prompt asks
};

// Max health is 100, 150, 50 and 100 throughout.
const Healths stewParty{60, 150, 45, 0};
// A chat heals a tenth of max health: 60 + 10 = 70 for the Paladin and 10 + 5 = 15 for the Wizard.
// The full Cleric stays at 150 and the dead Rogue at 0, so healing neither passes the maximum nor
// revives.
const Healths chatParty{60, 150, 10, 0};

// The number after R in a name is the roll, and rows sit on both sides of a change of outcome,
// such as 20 and 21 or 40 and 41. Bruised keeps 75% of current health, rounded down (150 to 112,
// 101 to 75, 1 to 0), hurt keeps half (51 to 25) and the trap leaves everyone 70%. Doing nothing
// costs 15% of max health. Rolls that start a battle are in the fights table or, for the imp, in a
// test of their own.
const Outcome outcomes[] = {
    {"ChasmJumpR20",
     PromptEvent::Chasm,
     '1',
     {20, 0, 3},
     {0, 150, 50, 100},
     "Rogue has fallen into the chasm in your jump across",
     {0, 150, 50, 0},
     0},
    {"ChasmJumpR21",
     PromptEvent::Chasm,
     '1',
     {21},
     fresh,
     "You successfully jumped the chasm",
     fresh,
     0},
    {"ChasmAroundR21",
     PromptEvent::Chasm,
     '2',
     {21},
     fresh,
     "You found a way around the chasm.",
     fresh,
     0},
    {"BeggarGiveR16",
     PromptEvent::Beggar,
     '1',
     {16},
     fresh,
     "He thanks you and walks off",
     fresh,
     0},
    {"BeggarGiveR99",
     PromptEvent::Beggar,
     '1',
     {99},
     fresh,
     "He thanks you and walks off",
     fresh,
     0},
    {"BeggarIgnoreR31",
     PromptEvent::Beggar,
     '2',
     {31},
     fresh,
     "He grumbles and walks away.",
     fresh,
     0},
    {"LostTeaR20",
     PromptEvent::LostCompanion,
     '1',
     {20},
     fresh,
     "You find them having tea with a delightful fairy.",
     fresh,
     0},
    {"LostBruisedR21",
     PromptEvent::LostCompanion,
     '1',
     {21},
     fresh,
     "You find them, only a little bruised",
     {100, 112, 50, 100},
     0},
    {"LostBruisedR35AtOneHealth",
     PromptEvent::LostCompanion,
     '1',
     {35},
     {100, 1, 50, 100},
     "You find them, only a little bruised",
     {100, 0, 50, 100},
     0},
    {"LostBruisedR40",
     PromptEvent::LostCompanion,
     '1',
     {40},
     {100, 101, 50, 100},
     "You find them, only a little bruised",
     {100, 75, 50, 100},
     0},
    {"LostHurtR41",
     PromptEvent::LostCompanion,
     '1',
     {41},
     fresh,
     "You find them, hurt and confused.",
     {100, 75, 50, 100},
     0},
    {"LostHurtR50",
     PromptEvent::LostCompanion,
     '1',
     {50},
     {100, 51, 50, 100},
     "You find them, hurt and confused.",
     {100, 25, 50, 100},
     0},
    {"LostHurtR60",
     PromptEvent::LostCompanion,
     '1',
     {60},
     fresh,
     "You find them, hurt and confused.",
     {100, 75, 50, 100},
     0},
    {"LostDeadR61",
     PromptEvent::LostCompanion,
     '1',
     {61},
     fresh,
     "You find them dead.",
     {100, 0, 50, 100},
     0},
    {"LostDeadR70",
     PromptEvent::LostCompanion,
     '1',
     {70},
     fresh,
     "You find them dead.",
     {100, 0, 50, 100},
     0},
    {"LostTrapR71",
     PromptEvent::LostCompanion,
     '1',
     {71},
     fresh,
     "The entire party falls into a trap, where you find your companion hurt.",
     {70, 105, 35, 70},
     0},
    {"LostTrapR75",
     PromptEvent::LostCompanion,
     '1',
     {75},
     {100, 150, 50, 0},
     "The entire party falls into a trap, where you find your companion hurt.",
     {70, 105, 35, 0},
     0},
    {"LostTrapR80",
     PromptEvent::LostCompanion,
     '1',
     {80},
     fresh,
     "The entire party falls into a trap, where you find your companion hurt.",
     {70, 105, 35, 70},
     0},
    {"LostNothingR81", PromptEvent::LostCompanion, '1', {81}, fresh, "", fresh, 0},
    {"LostNothingR90", PromptEvent::LostCompanion, '1', {90}, fresh, "", fresh, 0},
    {"LostLeftBehind",
     PromptEvent::LostCompanion,
     '2',
     {},
     fresh,
     "You leave them behind",
     {100, 0, 50, 100},
     0},
    {"ImpSearchR10",
     PromptEvent::ImpTheft,
     '1',
     {10},
     fresh,
     "You find the imp, and he gives up the gold without a fight",
     fresh,
     stolen},
    {"ImpSearchR30",
     PromptEvent::ImpTheft,
     '1',
     {30},
     fresh,
     "You find the imp, and he gives up the gold without a fight",
     fresh,
     stolen},
    {"ImpSearchR61",
     PromptEvent::ImpTheft,
     '1',
     {61},
     fresh,
     "You are unable to find the imp.",
     fresh,
     0},
    {"ImpOhWell",
     PromptEvent::ImpTheft,
     '2',
     {},
     fresh,
     "You forget about the gold and continue on.",
     fresh,
     0},
    {"BoredWhistleR20",
     PromptEvent::Boredom,
     '1',
     {20, 57},
     fresh,
     "You whistle a nice tune. A monster hears! Its so impressed, it gives you some gold.",
     fresh,
     57},
    {"BoredStewR41",
     PromptEvent::Boredom,
     '1',
     {41},
     stewParty,
     "You sit down and have a nice stew. Morale increases.",
     {85, 150, 50, 0},
     0},
    {"BoredStewR50",
     PromptEvent::Boredom,
     '1',
     {50},
     stewParty,
     "You sit down and have a nice stew. Morale increases.",
     {85, 150, 50, 0},
     0},
    {"BoredStewR70",
     PromptEvent::Boredom,
     '1',
     {70},
     stewParty,
     "You sit down and have a nice stew. Morale increases.",
     {85, 150, 50, 0},
     0},
    {"BoredGreaterBeingR71",
     PromptEvent::Boredom,
     '1',
     {71},
     stewParty,
     "You wonder if life is just some game to amuse a greater being. You dismiss the notion",
     stewParty,
     0},
    {"BoredChatR72",
     PromptEvent::Boredom,
     '1',
     {72},
     chatParty,
     "You have a nice conversation with your party",
     {70, 150, 15, 0},
     0},
    {"BoredChatR80",
     PromptEvent::Boredom,
     '1',
     {80},
     chatParty,
     "You have a nice conversation with your party",
     {70, 150, 15, 0},
     0},
    {"BoredChatR99",
     PromptEvent::Boredom,
     '1',
     {99},
     {95, 150, 49, 0},
     "You have a nice conversation with your party",
     {100, 150, 50, 0},
     0},
    // 15 of 100 would end at 0, 20 of 150 below it: both keep their health.
    {"BoredDoNothing",
     PromptEvent::Boredom,
     '2',
     {},
     {100, 20, 50, 15},
     "You continue on. Morale decreases.",
     {85, 20, 42, 15},
     0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Outcome.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

// Each row runs on a newly built fixture, so health, gold and prompt text never carry over from
// one row to the next.
class OutcomeTableTest : public PromptOutcomeTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(OutcomeTableTest, TextAndEffect) {
    const Outcome& outcome = GetParam();
    setHealths(outcome.before);
    begin(outcome.kind);
    // Read after the start, because the imp takes the gold at that moment and not when the
    // question is answered.
    const int asking = party().getTreasure();
    EXPECT_EQ(asking, startingGold - (outcome.kind == PromptEvent::ImpTheft ? stolen : 0));

    EXPECT_EQ(answer(outcome.key, outcome.rolls), 1);
    EXPECT_EQ(prompt->getViewString(), outcome.text);
    EXPECT_EQ(healths(), outcome.after);
    EXPECT_EQ(party().getTreasure(), asking + outcome.goldChange);
    // Nothing left over means the outcome made every draw the row lists. A missing second pick in
    // the chasm would show up here.
    EXPECT_EQ(Math::scriptedLeft(), 0);
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 0u);
    EXPECT_EQ(prompt->getPosition(), home);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, OutcomeTableTest, ::testing::ValuesIn(outcomes),
                         [](const auto& tested) { return std::string(tested.param.name); });

// One answer that starts a battle. It takes two draws in this order: the roll that chooses the
// outcome, then the index that picks the monster.
struct Fight {
    const char* name;
    int kind;
    int key;
    int roll;
    int monsterIndex;
    const char* story;
};

// The rolls are the edges next to the peaceful rows above: searching around the chasm meets a
// monster at 20 but not at 21, giving to the beggar turns at 15 but not 16, ignoring him at 30 but
// not 31. Boredom wakes a monster from 21 to 40.
const Fight fights[] = {
    {"ChasmAroundR20", PromptEvent::Chasm, '2', 20, 0,
     "In your searching, you came across a monster blocking the exit!"},
    {"BeggarGiveR15", PromptEvent::Beggar, '1', 15, 3,
     "He sees that you have more gold, and transforms into a monster!"},
    {"BeggarIgnoreR30", PromptEvent::Beggar, '2', 30, 5,
     "He shouts that you are lying, and transforms into a monster!"},
    {"BoredR21", PromptEvent::Boredom, '1', 21, 7,
     "You shout out of boredom, waking up a monster."},
    {"BoredR40", PromptEvent::Boredom, '1', 40, 1,
     "You shout out of boredom, waking up a monster."},
};

void PrintTo(const Fight& fight, std::ostream* out) {
    *out << fight.name;
}

class BattleOutcomeTest : public PromptOutcomeTest, public ::testing::WithParamInterface<Fight> {};

// The battle takes the screen: its monster tells the story under its name, and the prompt
// stands out of the way until its next start.
TEST_P(BattleOutcomeTest, PushesOneBattleWithOneMonsterTellingTheStory) {
    const Fight& fight = GetParam();
    begin(fight.kind);
    // Only the difference is checked later, so monsters already in the world do not disturb the
    // result.
    const int monstersBefore = countInWorld<Monster>();

    EXPECT_EQ(answer(fight.key, {fight.roll, fight.monsterIndex}), 1);
    EXPECT_EQ(Math::scriptedLeft(), 0);
    // The fatal checks from here on stop the test before a missing battle or monster is
    // dereferenced.
    ASSERT_EQ(SceneManager::getInstance().getDepth(), 1u);
    auto* battle = dynamic_cast<Battle*>(SceneManager::peek());
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->getMonsterCount(), 1u);
    Monster* monster = battle->getMonster(0);
    EXPECT_EQ(monster->getDesc(), fight.story);
    EXPECT_EQ(countInWorld<Battle>(), 1);
    EXPECT_EQ(countInWorld<Monster>(), monstersBefore + 1);
    // The prompt gives up both its text and its place, since the story is now the monster's
    // description and would otherwise appear twice.
    EXPECT_EQ(prompt->getViewString(), "");
    EXPECT_EQ(prompt->getPosition(), away);
    EXPECT_EQ(healths(), fresh);
    EXPECT_EQ(party().getTreasure(), startingGold);

    // The battle is pushed at once, but the rows can be read only after a frame has drawn it.
    screen.runFrames(1);
    EXPECT_EQ(screen.row(5), centred(monster->getName()));
    EXPECT_EQ(screen.row(7), centred(fight.story));

    // The key ends the prompt, finish closes it, and popKill only marks the battle, which the next
    // frame deletes. The prompt must still be away after that frame; only a new start brings it
    // back.
    screen.press(' ');
    EXPECT_TRUE(prompt->isDone());
    prompt->finish();
    SceneManager::popKill();
    screen.runFrames(1);
    EXPECT_EQ(prompt->getPosition(), away);
    begin(PromptEvent::Chasm);
    EXPECT_EQ(prompt->getPosition(), home);
}

INSTANTIATE_TEST_SUITE_P(Answers, BattleOutcomeTest, ::testing::ValuesIn(fights),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Killing the Greedy Imp pays back the stolen gold and 30 more.
TEST_F(PromptOutcomeTest, ImpFoundButNotGivingUpStartsABattleWithTheGreedyImp) {
    // The two ends and the middle of the range in which the imp fights. The rolls 30 and 61 just
    // outside it are rows of the outcome table.
    for (int roll : {31, 45, 60}) {
        SCOPED_TRACE(roll);
        // Sets the gold to exactly 100 for each round. The round before ended with 130, so this
        // then adds -30.
        party().addTreasure(startingGold - party().getTreasure());
        begin(PromptEvent::ImpTheft);
        ASSERT_EQ(party().getTreasure(), 60);

        EXPECT_EQ(answer('1', {roll}), 1);
        EXPECT_EQ(Math::scriptedLeft(), 0);
        // Unlike the other battles, this one leaves the prompt its own text. It is kept off the
        // screen by the prompt's position alone, which the search through the drawn screen below
        // confirms.
        EXPECT_EQ(prompt->getViewString(), "You find the imp but he wont give up the gold!");
        EXPECT_EQ(prompt->getPosition(), away);
        ASSERT_EQ(SceneManager::getInstance().getDepth(), 1u);
        auto* battle = dynamic_cast<Battle*>(SceneManager::peek());
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(battle->getMonsterCount(), 1u);
        Monster* imp = battle->getMonster(0);
        EXPECT_EQ(imp->getName(), "Greedy Imp");
        // The reward is 40 stolen + 30 on top.
        EXPECT_EQ(imp->getReward(), 70);
        EXPECT_EQ(imp->getDesc(), "You find the imp, but he wont give up without a fight!");

        screen.runFrames(1);
        EXPECT_EQ(screen.row(5), centred("Greedy Imp"));
        EXPECT_EQ(screen.row(7), centred("You find the imp, but he wont give up without a fight!"));
        EXPECT_EQ(screen.text().find("he wont give up the gold!"), std::string::npos);
        // The catalogue's own imp, renamed: another copy shows the same body.
        Monster* catalogueImp = MonsterManager::getInstance().getMonster("imp");
        ASSERT_NE(catalogueImp, nullptr);
        EXPECT_EQ(imp->getHealth(), catalogueImp->getHealth());
        EXPECT_EQ(imp->getSprite(), catalogueImp->getSprite());
        // Asking the catalogue put a further monster in the world, used only for comparison.
        // Marking it lets the next frame remove it, so copies do not pile up over the rounds.
        engine::WorldManager::getInstance().markForDelete(catalogueImp);

        EXPECT_EQ(party().getTreasure(), 60);
        // Far more damage than the imp has health. The reward is paid within this call, without a
        // frame: 60 + 70 = 130.
        imp->damage(9000);
        EXPECT_EQ(party().getTreasure(), 130);

        // Closes prompt and battle, so the next round starts with an empty scene stack; otherwise
        // its check for a depth of 1 would fail.
        screen.press(' ');
        prompt->finish();
        SceneManager::popKill();
        screen.runFrames(1);
    }
}

TEST_F(PromptOutcomeTest, AnswerWithNoPromptRunningAppliesNothing) {
    // The answer methods are called directly, with no start before them. The old text makes it
    // visible that each call clears it even when no outcome applies.
    prompt->setViewString("stale");
    Math::scriptRanges({20});
    prompt->hasAccepted();
    EXPECT_EQ(Math::scriptedLeft(), 0); // the first answer draws r whatever the kind
    EXPECT_EQ(prompt->getViewString(), "");

    prompt->setViewString("stale");
    Math::scriptRanges({20});
    prompt->hasRejected();
    // Rejecting makes no draw when no prompt is running, so the scripted 20 stays unused.
    EXPECT_EQ(Math::scriptedLeft(), 1);
    EXPECT_EQ(prompt->getViewString(), "");

    EXPECT_EQ(healths(), fresh);
    EXPECT_EQ(party().getTreasure(), startingGold);
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 0u);
}

TEST_F(PromptOutcomeTest, ChasmJumpWithNobodyAliveChangesNothing) {
    begin(PromptEvent::Chasm);
    // The party dies after the question was asked. A roll of 5 means someone falls, but picking
    // again until a living member turns up could never end here, so the outcome must stop before
    // any pick.
    setHealths({0, 0, 0, 0});
    EXPECT_EQ(answer('1', {5}), 1);
    EXPECT_EQ(Math::scriptedLeft(), 0);
    EXPECT_EQ(prompt->getViewString(), "");
    EXPECT_EQ(healths(), (Healths{0, 0, 0, 0}));
}

class EmptyCatalogueOutcomeTest : public PromptOutcomeTest {
protected:
    // Builds the screen without loading monsters, so an outcome that wants a battle finds none to
    // put in it.
    EmptyCatalogueOutcomeTest() : PromptOutcomeTest(false) {}
};

TEST_F(EmptyCatalogueOutcomeTest, BattleOutcomesStartNoBattle) {
    begin(PromptEvent::Beggar);
    // A roll of 1 would turn the beggar into a monster. Only that one number is queued, as there
    // is no monster to pick an index for.
    EXPECT_EQ(answer('1', {1}), 1);
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 0u);
    EXPECT_EQ(prompt->getViewString(), "");
    // The shown answer is dismissed and the prompt closed before the same prompt is started again.
    answer(' ', {});
    prompt->finish();

    begin(PromptEvent::ImpTheft);
    EXPECT_EQ(answer('1', {45}), 1);
    EXPECT_EQ(SceneManager::getInstance().getDepth(), 0u);
    // The imp's message is set even though no battle follows, and the stolen 40 stay lost because
    // only the imp's death would pay them back.
    EXPECT_EQ(prompt->getViewString(), "You find the imp but he wont give up the gold!");
    EXPECT_EQ(countInWorld<Monster>(), 0);
    EXPECT_EQ(party().getTreasure(), startingGold - stolen);
    EXPECT_EQ(Math::scriptedLeft(), 0);
}

} // namespace
