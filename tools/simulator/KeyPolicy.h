#pragma once

#include "start/TopScene.h"
#include "tools/simulator/SimOptions.h"

#include <random>

class BattlePhase;
class PartyManager;

// Looks at the game as a player sees it and says which key the player presses now: the space
// bar on a message, 1 or 2 (or the space bar, skipping) on a question, a number key at "Who is
// going to attack?", or nothing while the party walks. A battle message counts as seen once it has
// been shown: the phase that asks must have been current on the frame before. The policy's own
// choices come from its own generator, so the game's random numbers are the game's alone.
class KeyPolicy {
public:
    static constexpr int NO_KEY = -1;

    KeyPolicy(AttackerChoice attacker, AnswerChoice answers, unsigned seed);

    // Call once before every frame; gives the key to press, or NO_KEY.
    int chooseKey();

    // The party position to send in (0 based); -1 when nobody is alive for the choices that
    // look for the living.
    static int attackerPosition(AttackerChoice choice, const PartyManager& party,
                                std::mt19937& random);

private:
    int battleKey(const BattlePhase* phase);

    AttackerChoice attacker;
    AnswerChoice answers;
    std::mt19937 random;
    TopScene top;
    // The battle phase seen at the last look, to know whether its message is on screen.
    const BattlePhase* lastPhase = nullptr;
};
