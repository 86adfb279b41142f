// The outcomes of the answers to the five prompts. A roll r is 1 to 99, compared with
// inclusive upper bounds.
#include "catalogue/MonsterManager.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "dungeon/PartyEffects.h"
#include "dungeon/PromptEvent.h"
#include "engine/core/Math.h"

using engine::Math;

namespace {
// The upper bound is exclusive, so a test such as r <= 20 holds for 20 of 99 rolls.
int percentRoll() {
    return Math::randomRange(1, 100);
}
} // namespace

// A single roll picks the outcome within the current kind. Each branch changes the party first or
// last as it likes, but the text is set once, at the end.
void PromptEvent::hasAccepted() {
    std::string outcome;
    const int r = percentRoll();
    PartyManager& party = PartyManager::getInstance();
    // Only the LostCompanion case uses this pointer; for other kinds the position means nothing.
    // It can be null, hence the checks below.
    Adventurer* lost = party.getPartyMember(lostMember);
    switch (promptKind) {
    case Chasm:
        if (r <= 20) {
            // The victim is drawn now, not when the question was asked. If no member comes back,
            // nobody is hurt and the text stays empty.
            if (Adventurer* fallen = party.getPartyMember(party.drawLivingPosition())) {
                outcome = fallen->getName() + " has fallen into the chasm in your jump across";
                PartyEffects::kill(*fallen);
            }
        } else {
            outcome = "You successfully jumped the chasm";
        }
        break;
    case Beggar:
        if (r <= 15) {
            battle("He sees that you have more gold, and transforms into a monster!");
        } else {
            outcome = "He thanks you and walks off";
        }
        break;
    case LostCompanion:
        // The bounds are cumulative, so their order matters: a roll of 45 fails the tests for 20
        // and 40 and lands in the band from 41 to 60.
        if (r <= 20) {
            outcome = "You find them having tea with a delightful fairy.";
        } else if (r <= 40) {
            outcome = "You find them, only a little bruised";
            if (lost != nullptr) {
                // The companion keeps three quarters, truncated: 10 health becomes 7.
                PartyEffects::scale(*lost, 0.75);
            }
        } else if (r <= 60) {
            outcome = "You find them, hurt and confused.";
            if (lost != nullptr) {
                PartyEffects::scale(*lost, 0.5);
            }
        } else if (r <= 70) {
            outcome = "You find them dead.";
            if (lost != nullptr) {
                PartyEffects::kill(*lost);
            }
        } else if (r <= 80) {
            outcome = "The entire party falls into a trap, where you find your companion hurt.";
            // The loop covers the whole party, the lost companion included, so no separate change
            // to that member is needed.
            for (unsigned i = 0; i < party.getPartySize(); ++i) {
                if (Adventurer* member = party.getPartyMember(static_cast<int>(i))) {
                    PartyEffects::scale(*member, 0.7);
                }
            }
        }
        break;
    case ImpTheft:
        if (r <= 30) {
            outcome = "You find the imp, and he gives up the gold without a fight";
            // Gives back exactly what start() took, so the treasure ends where it was before the
            // theft.
            party.addTreasure(stolenGold);
        } else if (r <= 60) {
            outcome = "You find the imp but he wont give up the gold!";
            // Without an imp in the catalogue there is no fight, and the outcome text above is all
            // that happens.
            if (Monster* imp = MonsterManager::getInstance().getMonster("imp")) {
                imp->setName("Greedy Imp");
                // The reward is built on the theft: 40 stolen gold makes it 70.
                imp->setReward(stolenGold + 30);
                battle("You find the imp, but he wont give up without a fight!", imp);
            }
        } else {
            outcome = "You are unable to find the imp.";
        }
        break;
    case Boredom:
        if (r <= 20) {
            outcome = "You whistle a nice tune. A monster hears! Its so impressed, it gives you "
                      "some gold.";
            party.addTreasure(Math::randomRange(1, 100));
        } else if (r <= 40) {
            battle("You shout out of boredom, waking up a monster.");
        } else if (r <= 70) {
            outcome = "You sit down and have a nice stew. Morale increases.";
            PartyEffects::heal(0.25);
        } else if (r == 71) {
            // This one takes a single roll out of 99; the rolls from 72 up fall through to the
            // conversation.
            outcome = "You wonder if life is just some game to amuse a greater being. You "
                      "dismiss the notion";
        } else {
            outcome = "You have a nice conversation with your party";
            // A smaller gain than the stew's: a living member with a maximum of 50 gets 5 here and
            // 12 there, before the cap.
            PartyEffects::heal(0.1);
        }
        break;
    default:
        break;
    }
    // This also runs after battle() has pushed its scene. In branches that only start a battle the
    // text is empty, as the monster tells the story.
    setViewString(outcome);
}

// Only the chasm and the beggar roll here; the other kinds have one fixed outcome each.
void PromptEvent::hasRejected() {
    std::string outcome;
    PartyManager& party = PartyManager::getInstance();
    switch (promptKind) {
    case Chasm:
        if (percentRoll() <= 20) {
            battle("In your searching, you came across a monster blocking the exit!");
        } else {
            outcome = "You found a way around the chasm.";
        }
        break;
    case Beggar:
        // Refusing is riskier than giving: 30 of 99 rolls start a fight, against 15.
        if (percentRoll() <= 30) {
            battle("He shouts that you are lying, and transforms into a monster!");
        } else {
            outcome = "He grumbles and walks away.";
        }
        break;
    case LostCompanion:
        outcome = "You leave them behind";
        // The position was stored by start(), so the member left behind is the one the question
        // named.
        if (Adventurer* lost = party.getPartyMember(lostMember)) {
            PartyEffects::kill(*lost);
        }
        break;
    case ImpTheft:
        // Nothing to deduct here, since start() has already taken the gold.
        outcome = "You forget about the gold and continue on.";
        break;
    case Boredom:
        outcome = "You continue on. Morale decreases.";
        PartyEffects::moraleLoss();
        break;
    default:
        break;
    }
    setViewString(outcome);
}
