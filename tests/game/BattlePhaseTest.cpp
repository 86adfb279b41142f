// A battle fought turn by turn with scripted rolls: choosing the attacker and the target, the
// two strikes and their messages on the message row, the monster's choice of target, and
// the two ways a battle ends with its "__boe__" outcome.

#include "battle/AdventurerAttackPhase.h"
#include "battle/AdventurerSelectPhase.h"
#include "battle/Battle.h"
#include "battle/BattleLosePhase.h"
#include "battle/BattleOverEvent.h"
#include "battle/BattleWinPhase.h"
#include "battle/MonsterAttackPhase.h"
#include "battle/TargetSelectPhase.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventStep.h"
#include "engine/graphics/ResourceManager.h"
#include "engine/objects/Object.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "support/GameScreen.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using engine::Math;
using engine::ResourceManager;
using engine::WorldManager;

namespace {

// Counts the battle outcomes that reach the world.
class OutcomeListener : public engine::Object {
public:
    // Returning 0 for anything but the battle's end leaves steps and key presses uncounted, so
    // count moves only when an outcome is really sent.
    int eventHandler(const engine::Event* event) override {
        if (event->getType() != BATTLE_OVER_EVENT) {
            return 0;
        }
        // The type check above is what makes this unchecked cast valid, so it has to stay first.
        const auto* over = static_cast<const BattleOverEvent*>(event);
        // A later outcome would overwrite reason and info; only count can show that one was sent
        // twice.
        ++count;
        reason = over->getReason();
        info = over->getInfo();
        return 1;
    }

    int count = 0;
    std::string reason;
    std::string info;
};

// An 80 x 24 screen with the scene stack and the party, a plain scene standing in for the
// walk underneath, and a battle against "Test Beast" (health 100, attack 20, reward 7)
// ready to be pushed.
class BattlePlay : public ::testing::Test {
protected:
    // The screen is a member, so it is already built when this body runs and the sprites, the
    // scene stack and the party can be used here.
    BattlePlay() {
        ResourceManager& resources = ResourceManager::getInstance();
        resources.loadSprite(std::string(TEST_DATA_DIR) + "/stats/wide-spr.txt", "wide");
        resources.loadSprite(std::string(TEST_DATA_DIR) + "/stats/narrow-spr.txt", "narrow");
        walk = new Scene();
        SceneManager::push(walk);
        // The battle is created but not pushed, so a test can still add monsters or change healths
        // before start().
        battle = new Battle();
        beast = monster("Test Beast", 100, 20, 7, "wide");
        battle->addMonster(beast);
        listener = new OutcomeListener();
    }

    // The monster joins the world here but no battle; addMonster does that. Once it is in the
    // battle, the fight takes it out of the world, on its death or at the battle's end, so tests
    // never delete it.
    static Monster* monster(const std::string& name, int health, int attack, int reward,
                            const std::string& sprite) {
        auto* made = new Monster(name, health, attack, reward, "Made for the test.");
        made->setSprite(ResourceManager::getInstance().getSprite(sprite), true);
        WorldManager::getInstance().addObject(made);
        return made;
    }

    static Adventurer* member(int position) {
        return PartyManager::getInstance().getPartyMember(position);
    }

    // The pointer form of dynamic_cast gives null for a phase of another type instead of throwing,
    // so a wrong phase simply reads as false.
    template <typename Phase> bool phaseIs() const {
        return dynamic_cast<const Phase*>(battle->getPhase()) != nullptr;
    }

    // Pushes the battle and shows its first question.
    void start() {
        // The message line is still empty after the push; the question appears with the first
        // step, hence the one frame.
        SceneManager::push(battle);
        screen.runFrames(1);
    }

    // Reads what was drawn, not the phase's own text, so it can lag a frame behind the phase that
    // is already in charge.
    std::string messageRow() const { return screen.row(15); }

    GameScreen screen{80, 24};
    Scene* walk = nullptr;
    Battle* battle = nullptr;
    Monster* beast = nullptr;
    OutcomeListener* listener = nullptr;
};

// The score expected for an unhurt member, whose attack is divided by no health lost at all.
constexpr float infinity = std::numeric_limits<float>::infinity();

} // namespace

TEST_F(BattlePlay, OneTurnStepByStep) {
    start();
    EXPECT_EQ(messageRow(), "Who is going to attack?");

    // '0' and '5' name nobody in a party of four.
    for (int key : {'0', '5'}) {
        // This press also runs a frame, unlike the one on screen.keys(), so the phase has had both
        // the key and a step before it is checked.
        screen.press(key);
        ASSERT_TRUE(phaseIs<AdventurerSelectPhase>());
        EXPECT_EQ(messageRow(), "Who is going to attack?");
    }

    // The choice hands over at the step of the same frame, still showing the old question.
    screen.press('1');
    ASSERT_TRUE(phaseIs<TargetSelectPhase>());
    EXPECT_EQ(messageRow(), "Who is going to attack?");

    // The target question is shown for one step, while the strike is made:
    // a blow of 60 and no mishap (roll 5 of 0..100).
    Math::scriptRanges({60, 5});
    // The strike falls inside this frame, as the target phase hands over, so its rolls must be
    // scripted beforehand. With no key pressed the first monster is the target.
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Who are they attacking?");
    ASSERT_TRUE(phaseIs<AdventurerAttackPhase>());
    // 100 less the blow of 60. The attack phase has struck by the time it can be seen, although
    // its message is not on the row yet.
    EXPECT_EQ(beast->getHealth(), 40);
    // A mishap would have cost the Paladin a tenth of his health and left him at 90.
    EXPECT_EQ(member(0)->getHealth(), 100);

    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Paladin did 60 points of damage to Test Beast");
    // The 11-column sprite is centred on the 80 columns and so starts at column 35; the health
    // stands two rows above the sprite's row 12.
    EXPECT_EQ(screen.row(10), std::string(35, ' ') + "HP 40");
    // Neither a letter nor a key that picked an attacker earlier moves the turn on; only the space
    // bar does.
    screen.press('x');
    screen.press('1');
    EXPECT_TRUE(phaseIs<AdventurerAttackPhase>());
    EXPECT_EQ(messageRow(), "Paladin did 60 points of damage to Test Beast");

    // The beast (index 0 of one) strikes back for 15 at the first unhurt member.
    Math::scriptRanges({0, 15});
    screen.press(' ');
    ASSERT_TRUE(phaseIs<MonsterAttackPhase>());
    EXPECT_EQ(messageRow(), "Paladin did 60 points of damage to Test Beast");
    EXPECT_EQ(member(0)->getHealth(), 85);
    // Nothing left over means the monster's turn took exactly two rolls, one for who strikes and
    // one for the blow. Unlike an adventurer's attack, it has no mishap roll.
    EXPECT_EQ(Math::scriptedLeft(), 0);

    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Test Beast did 15 points of damage to Paladin");
    screen.press('2');
    EXPECT_TRUE(phaseIs<MonsterAttackPhase>());
    EXPECT_EQ(messageRow(), "Test Beast did 15 points of damage to Paladin");

    screen.press(' ');
    ASSERT_TRUE(phaseIs<AdventurerSelectPhase>());
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Who is going to attack?");
    // A turn is one strike each way: the Cleric is still at his full 150, and the beast has not
    // been hit again.
    EXPECT_EQ(member(1)->getHealth(), 150);
    EXPECT_EQ(beast->getHealth(), 40);
    EXPECT_EQ(battle->getEndReason(), "");
    EXPECT_EQ(listener->count, 0);
}

TEST_F(BattlePlay, NumberKeysPickTheTargetAndOneMonsterStrikesBack) {
    Monster* small = monster("Small Beast", 60, 8, 3, "narrow");
    // The order of adding gives the number keys: the beast answers to '1' and this one to '2'.
    battle->addMonster(small);
    start();

    screen.press('2');
    ASSERT_TRUE(phaseIs<TargetSelectPhase>());
    // Before the target phase's only step the second monster is picked; there is no third.
    // The Cleric's blow: 30 (of 25..50), no mishap.
    Math::scriptRanges({30, 5});
    // This only hands over the key and runs no frame. Pressing through the screen would run the
    // step at once, and '3' would come after the strike.
    screen.keys().press('2');
    // A key that names no monster leaves the earlier choice standing, so the blow still falls on
    // the second one: 60 - 30 = 30.
    screen.keys().press('3');
    screen.runFrames(1);
    EXPECT_EQ(beast->getHealth(), 100);
    EXPECT_EQ(small->getHealth(), 30);
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Cleric did 30 points of damage to Small Beast");

    // The second monster is drawn to strike: 6 (of 4..8) at the Paladin, the first unhurt.
    Math::scriptRanges({1, 6});
    screen.press(' ');
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Small Beast did 6 points of damage to Paladin");
    EXPECT_EQ(member(0)->getHealth(), 94);
    EXPECT_EQ(member(1)->getHealth(), 150);
    // Two monsters stand, yet two rolls are enough: index 1 for the striker and 6 for the blow. A
    // strike from each would have needed more.
    EXPECT_EQ(Math::scriptedLeft(), 0);
}

TEST_F(BattlePlay, SelectionKeysNameThePartyInOrder) {
    struct KeyCase {
        int key;
        int position; // -1: ignored
    };
    // Any key code at all reaches the phase (a page or a replay may send one): those at the
    // int's ends too.
    const KeyCase cases[] = {{'0', -1}, {'1', 0},  {'2', 1},      {'3', 2},     {'4', 3},
                             {'5', -1}, {' ', -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        AdventurerSelectPhase phase(battle);
        const engine::EventKeyboard key(c.key);
        EXPECT_EQ(phase.eventHandler(&key), c.position < 0 ? 0 : 1);
        EXPECT_EQ(phase.getSelected(), c.position < 0 ? nullptr : member(c.position));
        BattlePhase* next = phase.getNext();
        EXPECT_EQ(next != nullptr, c.position >= 0);
        delete next;
    }

    // A second key before the step replaces the first; a step is no choice at all.
    AdventurerSelectPhase phase(battle);
    const engine::EventKeyboard one('1');
    const engine::EventKeyboard three('3');
    const engine::EventStep step;
    phase.eventHandler(&one);
    phase.eventHandler(&three);
    EXPECT_EQ(phase.eventHandler(&step), 0);
    EXPECT_EQ(phase.getSelected(), member(2));

    // A smaller party takes only as many keys as it has members.
    PartyManager::getInstance().removePartyMember(member(3));
    AdventurerSelectPhase smaller(battle);
    const engine::EventKeyboard four('4');
    EXPECT_EQ(smaller.eventHandler(&four), 0);
    EXPECT_EQ(smaller.getSelected(), nullptr);
}

TEST_F(BattlePlay, TargetKeysNameTheMonstersInOrderAndNothingElse) {
    const int monsters = static_cast<int>(battle->getMonsterCount());
    ASSERT_GE(monsters, 1);
    for (const int key : std::initializer_list<int>{'0', '1', '1' + monsters - 1, '1' + monsters,
                                                    INT_MIN, INT_MAX}) {
        SCOPED_TRACE(key);
        TargetSelectPhase phase(member(0), battle);
        const engine::EventKeyboard event(key);
        const bool names = key >= '1' && key < '1' + monsters;
        EXPECT_EQ(phase.eventHandler(&event), names ? 1 : 0);
        if (names) {
            EXPECT_EQ(phase.getTarget(), battle->getMonster(key - '1'));
        }
    }
}

TEST_F(BattlePlay, DeadAdventurerCannotAttackAndNobodyStrikesBack) {
    member(0)->setHealth(0);
    start();
    // A roll that nobody should take. If the dead Paladin struck, or a monster answered, it would
    // be used up, and the count of rolls left further down would show it.
    Math::scriptRanges({0});
    screen.press('1');
    // The first frame makes the attack phase and the second shows its message.
    screen.runFrames(2);
    EXPECT_EQ(messageRow(), "Paladin cannot attack because he is dead");
    EXPECT_EQ(beast->getHealth(), 100);

    screen.press(' ');
    // The space bar leads straight back to the question; after a failed attack the monsters' phase
    // is skipped.
    ASSERT_TRUE(phaseIs<AdventurerSelectPhase>());
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Who is going to attack?");
    EXPECT_EQ(Math::scriptedLeft(), 1);
    EXPECT_EQ(member(1)->getHealth(), 150);
    EXPECT_EQ(member(2)->getHealth(), 50);
    EXPECT_EQ(member(3)->getHealth(), 100);
}

TEST_F(BattlePlay, KillingTheLastMonsterWinsAtTheSpaceBar) {
    // Less than the scripted blow of 60, so the first strike kills.
    beast->setHealth(50);
    start();
    screen.press('1');
    Math::scriptRanges({60, 5});
    screen.runFrames(2);
    EXPECT_EQ(messageRow(), "Paladin killed Test Beast");
    // The reward is paid by the killing blow itself, before the space bar and before the battle is
    // won.
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), 7);
    // The dead beast stays listed while its message is shown; it is removed only when the player
    // moves on.
    EXPECT_EQ(battle->getMonsterCount(), 1u);

    screen.press(' ');
    EXPECT_EQ(battle->getMonsterCount(), 0u);
    // The beast has left the world, so the pointer is only looked up here and must not be read
    // through any more.
    EXPECT_FALSE(WorldManager::getInstance().containsObject(beast));
    ASSERT_TRUE(phaseIs<BattleWinPhase>());
    // With no monster left there is no strike back: the win phase follows the attack directly.
    EXPECT_EQ(member(0)->getHealth(), 100);

    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "You win!");
    for (int key : {'1', 'x', '\n'}) {
        screen.press(key);
        EXPECT_EQ(messageRow(), "You win!");
    }
    // Until the space bar is pressed in the win phase the battle stays on top, with no end reason
    // set and no outcome sent.
    EXPECT_EQ(SceneManager::peek(), battle);
    EXPECT_EQ(battle->getEndReason(), "");
    EXPECT_EQ(battle->getEndInfo(), "");
    EXPECT_EQ(listener->count, 0);

    screen.press(' ');
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(listener->reason, "Win");
    EXPECT_EQ(listener->info, "");
    // The battle has taken itself off the stack, which uncovers the scene pushed before it.
    EXPECT_EQ(SceneManager::peek(), walk);
    EXPECT_FALSE(WorldManager::getInstance().containsObject(battle));
    // Winning adds nothing to the treasure; the 7 is still the beast's reward alone.
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), 7);

    // Further frames must not send the outcome again or leave the old message on the row.
    screen.runFrames(2);
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(messageRow(), "");
}

TEST_F(BattlePlay, LastMemberStruckLosesTheBattleInHisName) {
    // Less than the beast's scripted 15, and with the other three dead his death ends the battle.
    member(0)->setHealth(10);
    for (int position = 1; position < 4; ++position) {
        member(position)->setHealth(0);
    }
    start();
    screen.press('1');
    // Rolls for both strikes at once, used in order: a blow of 60 and no mishap for the Paladin,
    // then monster 0 and a blow of 15 for the strike back.
    Math::scriptRanges({60, 5, 0, 15});
    screen.runFrames(2);
    EXPECT_EQ(messageRow(), "Paladin did 60 points of damage to Test Beast");

    screen.press(' ');
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Test Beast killed Paladin");
    EXPECT_TRUE(member(0)->isDead());
    screen.press('x');
    EXPECT_EQ(messageRow(), "Test Beast killed Paladin");

    screen.press(' ');
    ASSERT_TRUE(phaseIs<BattleLosePhase>());
    screen.runFrames(1);
    EXPECT_EQ(messageRow(), "Paladin has died.");
    screen.press('1');
    EXPECT_EQ(messageRow(), "Paladin has died.");
    // As with a win, the message alone ends nothing; the outcome waits for the space bar.
    EXPECT_EQ(SceneManager::peek(), battle);
    EXPECT_EQ(battle->getEndReason(), "");
    EXPECT_EQ(listener->count, 0);

    screen.press(' ');
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(listener->reason, "Died");
    // A loss carries the name of the member struck last, where a win leaves this text empty.
    EXPECT_EQ(listener->info, "Paladin");
    EXPECT_EQ(SceneManager::peek(), walk);
    // The beast survived with 40 health, so no reward was paid.
    EXPECT_EQ(PartyManager::getInstance().getTreasure(), 0);

    // The monster still listed goes with the battle: nothing of the fight is left on screen.
    EXPECT_FALSE(WorldManager::getInstance().containsObject(battle));
    EXPECT_FALSE(WorldManager::getInstance().containsObject(beast));
    screen.runFrames(1);
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(screen.text().find("Test Beast"), std::string::npos);
    EXPECT_EQ(screen.text().find("HP "), std::string::npos);
    EXPECT_EQ(messageRow(), "");
}

// The score is attack divided by the percentage of health lost: 50 at 90/100 gives 50 / 10 = 5.0,
// and 100 at 1/100 gives 100 / 99 = 1.0101. An unhurt member divides by zero and rates above any
// wounded one. A dead one gets -1, below even the 0 of a member without attack.
TEST(MonsterTargetScore, RatesAttackAndHealthLeft) {
    GameScreen screen(80, 24);
    struct ScoreCase {
        int attack;
        int health;
        int maxHealth;
        float score;
    };
    const ScoreCase cases[] = {
        {100, 50, 100, 2.0f}, {50, 90, 100, 5.0f},  {100, 1, 100, 1.0101f},    {50, 50, 100, 1.0f},
        {0, 50, 100, 0.0f},   {100, 0, 100, -1.0f}, {100, 100, 100, infinity},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.attack) + " at " + std::to_string(c.health) + "/" +
                     std::to_string(c.maxHealth));
        Adventurer member("Test", c.maxHealth, c.attack, 100, "Made for the test.");
        // The constructor's health is also the maximum, so this lowers only the current health.
        member.setHealth(c.health);
        const float score = MonsterAttackPhase::targetScore(member);
        // Infinity minus infinity is not a number, so a comparison by nearness would fail even
        // when the score is right.
        if (std::isinf(c.score)) {
            EXPECT_TRUE(std::isinf(score) && score > 0);
        } else {
            EXPECT_NEAR(score, c.score, 1e-4);
        }
    }
}

TEST_F(BattlePlay, MonsterStrikesTheMemberItRatesHighest) {
    // Health of Paladin (max 100, attack 100), Cleric (150, 50), Wizard (50, 100),
    // Rogue (100, 50), and the position struck.
    struct TargetCase {
        const char* what;
        int health[4];
        int struck;
    };
    // Health counts as a share of each member's own maximum, not in points: the Cleric at 135 of
    // 150 has lost 10 percent and rates 50 / 10 = 5.0, while the Wizard at 1 of 50 has lost 98
    // percent and rates 100 / 98 = 1.02. Unhurt members all rate infinity, so among them too the
    // first is kept.
    const TargetCase cases[] = {
        {"all unhurt: the first", {100, 150, 50, 100}, 0},
        {"an unhurt member before any wounded", {50, 140, 20, 100}, 3},
        {"the first of the unhurt", {50, 150, 20, 100}, 1},
        // Scores 2.0, 5.0, 1.02, 1.0.
        {"attack and health left", {50, 135, 1, 50}, 1},
        // Dead (1.0 if it counted), 0.625, dead, 0.56.
        {"never a dead member", {0, 30, 0, 10}, 1},
        // 2.0, 1.0, 2.0, 1.0.
        {"a tie keeps the first", {50, 75, 25, 50}, 0},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly started party, and members are looked up by position only
        // after this.
        PartyManager::getInstance().startUp();
        for (int position = 0; position < 4; ++position) {
            member(position)->setHealth(c.health[position]);
        }
        // Monster 0 strikes, for 10. The rolls come first because the phase strikes while it is
        // being constructed; no frame is run here.
        Math::scriptRanges({0, 10});
        MonsterAttackPhase phase(battle);
        EXPECT_EQ(phase.getAttacker(), beast);
        EXPECT_EQ(phase.getTarget(), member(c.struck));
        for (int position = 0; position < 4; ++position) {
            // Only the struck member loses the 10: in the case of 50, 135, 1 and 50 the Cleric
            // drops to 125 and the others stay as they were.
            const int expected = c.health[position] - (position == c.struck ? 10 : 0);
            EXPECT_EQ(member(position)->getHealth(), expected) << position;
        }
        // Every struck member in the table has more than 10 health, so the message is always the
        // one for a wound and never the one for a kill.
        EXPECT_EQ(phase.getMessage(),
                  "Test Beast did 10 points of damage to " + member(c.struck)->getName());
    }
}
