// The prompt event: its five questions and their options on screen, the gold the imp takes
// at the start, and the keys that answer and close a prompt.
#include "dungeon/PromptEvent.h"
#include "battle/Battle.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/objects/TextObject.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>

using engine::EventKeyboard;
using engine::IVector;
using engine::Math;

namespace {

const IVector home(40, 2);
const IVector away(50, 50);

// The row as the player sees a line centred on column 40 of the 80-column screen.
std::string centred(const std::string& line) {
    return std::string(static_cast<size_t>(40 - static_cast<int>(line.size()) / 2), ' ') + line;
}

Adventurer* member(int position) {
    return PartyManager::getInstance().getPartyMember(position);
}

class PromptEventTest : public ::testing::Test {
protected:
    // Starts a prompt of the given kind; the stolen gold is drawn first, and a lost companion
    // is drawn from `draws` after the kind.
    void begin(int kind, int stolen = 1, std::initializer_list<int> draws = {}) {
        Math::scriptRanges({stolen, kind});
        Math::scriptRanges(draws);
        prompt->start();
    }
    int key(int code) {
        EventKeyboard press(code);
        return prompt->eventHandler(&press);
    }
    void close() {
        key(' ');
        prompt->finish();
    }

    GameScreen screen{80, 41, true};
    PromptEvent* prompt = new PromptEvent();
};

// The option texts belong to the world: whichever of the event and its texts the world deletes
// first, each is deleted exactly once (ASan in the sanitize build sees a second delete).
TEST_F(PromptEventTest, OptionTextsAreDeletedOnceWhateverGoesFirst) {
    engine::WorldManager& world = engine::WorldManager::getInstance();
    auto* accept = const_cast<engine::TextObject*>(&prompt->getAcceptText());
    auto* reject = const_cast<engine::TextObject*>(&prompt->getRejectText());
    ASSERT_TRUE(world.containsObject(accept));
    world.markForDelete(accept);
    screen.runFrames(1);
    EXPECT_FALSE(world.containsObject(accept));

    world.markForDelete(prompt);
    screen.runFrames(1);
    EXPECT_FALSE(world.containsObject(prompt));
    EXPECT_FALSE(world.containsObject(reject));
}

TEST_F(PromptEventTest, NewPromptIsIdleAndDrawsNothing) {
    screen.runFrames(1);
    EXPECT_EQ(screen.text().find_first_not_of(" \n"), std::string::npos) << screen.text();
    EXPECT_FALSE(prompt->isDone());
    EXPECT_FALSE(prompt->isActive());
    EXPECT_EQ(prompt->getPromptKind(), PromptEvent::None);
    EXPECT_EQ(prompt->getAcceptText().getViewString(), "");
    EXPECT_EQ(prompt->getRejectText().getViewString(), "");
    EXPECT_EQ(prompt->getAcceptText().getPosition(), away);
    EXPECT_EQ(prompt->getRejectText().getPosition(), away);
    EXPECT_FLOAT_EQ(prompt->getProbability(), 0.4f);
}

struct Screenful {
    const char* name;
    int kind;
    const char* firstLine;
    const char* secondLine; // the question's wrapped rest, on row 3
    const char* acceptLabel;
    const char* rejectLabel;
};

const Screenful screenfuls[] = {
    {"Chasm", PromptEvent::Chasm,
     "You come across a chasm. Jump the chasm or try to find a way around?", "", "1) Jump",
     "2) Find a way around"},
    {"Beggar", PromptEvent::Beggar,
     "You come across an old beggar that politely asks for some gold. Do you give him", "a gold?",
     "1) Give a gold", "2) Ignore the thing"},
    {"LostCompanion", PromptEvent::LostCompanion,
     "Wizard has become lost in the dungeon, do you go back to search for them?", "",
     "1) Search for them", "2) Leave them behind"},
    {"ImpTheft", PromptEvent::ImpTheft, "An imp has stolen some of your gold! Chase after him?", "",
     "1) Search for it", "2) Oh well"},
    {"Boredom", PromptEvent::Boredom, "You're bored, do you want to do a thing?", "",
     "1) Do a thing!", "2) Don't do a thing."},
};

void PrintTo(const Screenful& screenful, std::ostream* out) {
    *out << screenful.name;
}

class PromptScreenTest : public PromptEventTest, public ::testing::WithParamInterface<Screenful> {};

// Every prompt comes back to its home after a battle outcome moved it away. For the lost
// companion only the Wizard is alive: the dead drawn first are passed over.
TEST_P(PromptScreenTest, QuestionOnRowTwoOptionsOnRowsThirtyAndForty) {
    const Screenful& expected = GetParam();
    begin(PromptEvent::Beggar);
    Math::scriptRanges({1, 0}); // the beggar turns into the first monster of the catalogue
    screen.press('1');
    ASSERT_EQ(SceneManager::getInstance().getDepth(), 1u);
    ASSERT_EQ(prompt->getPosition(), away);
    screen.press(' ');
    prompt->finish();
    SceneManager::popKill();
    screen.runFrames(1);

    if (expected.kind == PromptEvent::LostCompanion) {
        for (int position : {0, 1, 3}) {
            member(position)->setHealth(0);
        }
        begin(expected.kind, 1, {0, 3, 1, 2});
        EXPECT_EQ(prompt->getLostMember(), 2);
    } else {
        begin(expected.kind);
    }
    screen.runFrames(1);

    EXPECT_EQ(prompt->getPromptKind(), expected.kind);
    EXPECT_EQ(prompt->getPosition(), home);
    EXPECT_EQ(prompt->getAcceptText().getPosition(), IVector(40, 30));
    EXPECT_EQ(prompt->getRejectText().getPosition(), IVector(40, 40));
    EXPECT_EQ(screen.row(2), centred(expected.firstLine));
    EXPECT_EQ(screen.row(3), *expected.secondLine ? centred(expected.secondLine) : "");
    EXPECT_EQ(screen.row(30), centred(expected.acceptLabel));
    EXPECT_EQ(screen.row(40), centred(expected.rejectLabel));
    EXPECT_EQ(Math::scriptedLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PromptScreenTest, ::testing::ValuesIn(screenfuls),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PromptEventTest, ImpTheftTakesTheGoldAtOnceEvenBelowZero) {
    PartyManager::getInstance().addTreasure(10);
    begin(PromptEvent::ImpTheft, 40);
    EXPECT_EQ(prompt->getStolenGold(), 40);
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), -30);
}

TEST_F(PromptEventTest, EveryStartDrawsTheStolenGoldAnew) {
    PartyManager& party = PartyManager::getInstance();
    party.addTreasure(100);
    begin(PromptEvent::Chasm, 77);
    EXPECT_EQ(prompt->getStolenGold(), 77);
    EXPECT_EQ(party.getTreasure(), 100);
    key('2');
    close();

    begin(PromptEvent::ImpTheft, 40);
    EXPECT_EQ(party.getTreasure(), 60);
    key('2');
    close();

    begin(PromptEvent::ImpTheft, 25);
    EXPECT_EQ(prompt->getStolenGold(), 25);
    EXPECT_EQ(party.getTreasure(), 35);
}

TEST_F(PromptEventTest, FurtherAnswersAreIgnoredUntilTheSpaceBar) {
    begin(PromptEvent::Chasm);
    Math::scriptRanges({21});
    EXPECT_EQ(key('1'), 1);
    EXPECT_TRUE(prompt->isAnswered());
    EXPECT_EQ(prompt->getViewString(), "You successfully jumped the chasm");

    Math::scriptRanges({20}); // would drop someone into the chasm, were it drawn
    EXPECT_EQ(key('1'), 0);
    EXPECT_EQ(key('2'), 0);
    EXPECT_EQ(Math::scriptedLeft(), 1);
    EXPECT_EQ(prompt->getViewString(), "You successfully jumped the chasm");
    EXPECT_FALSE(prompt->isDone());
    EXPECT_FALSE(PartyManager::getInstance().isTotalPartyKill());
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(member(position)->getHealth(), member(position)->getMaxHealth());
    }
    Math::clearScript();

    screen.runFrames(1);
    EXPECT_EQ(screen.row(2), centred("You successfully jumped the chasm"));
    EXPECT_EQ(screen.row(30), "");
    EXPECT_EQ(screen.row(40), "");
}

TEST_F(PromptEventTest, SpaceBarAfterAnAnswerEndsThePrompt) {
    begin(PromptEvent::LostCompanion, 40, {2});
    ASSERT_EQ(prompt->getLostMember(), 2);
    Math::scriptRanges({10});
    key('1');

    EXPECT_EQ(key(' '), 0);
    EXPECT_TRUE(prompt->isDone());
    EXPECT_FALSE(prompt->isAnswered());
    EXPECT_EQ(prompt->getPromptKind(), PromptEvent::None);
    EXPECT_EQ(prompt->getStolenGold(), 0);
    EXPECT_EQ(prompt->getLostMember(), 0);

    // The outcome stays on screen until the prompt is finished.
    screen.runFrames(1);
    EXPECT_EQ(screen.row(2), centred("You find them having tea with a delightful fairy."));
    prompt->finish();
    screen.runFrames(1);
    EXPECT_EQ(screen.row(2), "");
}

// A 1 or 2 that reaches an idle prompt, new or closed, is not taken as the next prompt's
// answer.
TEST_F(PromptEventTest, IdlePromptTakesNoAnswer) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new prompt" : "after a closed prompt");
        Math::scriptRanges({20});
        EXPECT_EQ(key('1'), 0);
        EXPECT_EQ(key('2'), 0);
        EXPECT_EQ(Math::scriptedLeft(), 1);
        EXPECT_FALSE(prompt->isAnswered());
        Math::clearScript();

        begin(PromptEvent::Chasm);
        Math::scriptRanges({21});
        EXPECT_EQ(key('1'), 1);
        EXPECT_EQ(prompt->getViewString(), "You successfully jumped the chasm");
        close();
    }
}

// The prompt in the walk itself, where every key of a battle reaches it too.
class PromptInDungeonTest : public ::testing::Test {
protected:
    PromptInDungeonTest() {
        SceneManager::push(dungeon);
        prompt = static_cast<PromptEvent*>(dungeon->getEvent(3));
    }
    // Walks until the next step starts the event of the given index.
    void stepInto(int event, std::initializer_list<int> startDraws) {
        Math::scriptRanges({event});
        Math::scriptRanges(startDraws);
        Math::scriptFloats({0.0f});
        for (int frame = 0; frame < 2 * DungeonScene::STEP_FRAMES; ++frame) {
            screen.runFrames(1);
            if (dungeon->getCurrentEvent() != nullptr) {
                break;
            }
        }
        ASSERT_EQ(dungeon->getCurrentEvent(), dungeon->getEvent(event));
    }

    GameScreen screen{80, 41, true};
    DungeonScene* dungeon = new DungeonScene(60);
    PromptEvent* prompt = nullptr;
};

TEST_F(PromptInDungeonTest, OneDuringAnEncounterBattleLeavesTheNextPromptAnswerable) {
    ASSERT_NO_FATAL_FAILURE(stepInto(2, {0})); // the monster attacks
    ASSERT_EQ(SceneManager::getInstance().getDepth(), 2u);
    ASSERT_NE(dynamic_cast<Battle*>(SceneManager::peek()), nullptr);
    screen.press('1'); // picks the Paladin in the battle
    EXPECT_FALSE(prompt->isAnswered());
    SceneManager::popKill();
    screen.press(' ');
    ASSERT_EQ(dungeon->getCurrentEvent(), nullptr);

    ASSERT_NO_FATAL_FAILURE(stepInto(3, {5, PromptEvent::Chasm}));
    EXPECT_EQ(screen.row(2),
              centred("You come across a chasm. Jump the chasm or try to find a way around?"));
    Math::scriptRanges({21});
    screen.press('1');
    EXPECT_EQ(screen.row(2), centred("You successfully jumped the chasm"));
    EXPECT_EQ(screen.row(30), "");
    screen.press(' ');
    EXPECT_EQ(dungeon->getCurrentEvent(), nullptr);
    EXPECT_EQ(screen.row(2), "");
}

TEST_F(PromptInDungeonTest, PromptClosedUnansweredIsClearedAndALaterOneAppliesNothing) {
    ASSERT_NO_FATAL_FAILURE(stepInto(3, {40, PromptEvent::ImpTheft}));
    EXPECT_EQ(screen.row(30), centred("1) Search for it"));
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), -40);

    screen.press(' ');
    EXPECT_EQ(dungeon->getCurrentEvent(), nullptr);
    EXPECT_EQ(prompt->getPromptKind(), PromptEvent::None);
    EXPECT_EQ(prompt->getAcceptText().getViewString(), "");
    EXPECT_EQ(prompt->getRejectText().getViewString(), "");
    EXPECT_EQ(prompt->getAcceptText().getPosition(), away);
    EXPECT_EQ(prompt->getRejectText().getPosition(), away);
    EXPECT_EQ(screen.row(2), "");
    EXPECT_EQ(screen.row(30), "");
    EXPECT_EQ(screen.row(40), "Gold: -40");

    Math::scriptRanges({10}); // would bring the gold back, were the imp searched for
    screen.press('1');
    EXPECT_EQ(Math::scriptedLeft(), 1);
    EXPECT_FALSE(prompt->isAnswered());
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), -40);
    EXPECT_EQ(screen.row(2), "");
}

} // namespace
