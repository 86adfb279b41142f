#pragma once

#include <string>
#include <vector>

// The labels under which the simulator counts deaths, in the order the report lists them.
class DeathCauses {
public:
    static const std::string battle;
    static const std::string chasm;
    static const std::string leftBehind;
    static const std::string foundDead;
    // Hurt to nothing by an outcome that only meant to hurt (a search, the trap).
    static const std::string otherPrompt;
    static const std::string other;

    // The cause of a party-death event, from its message ("<name><cause text>"); empty when
    // the message ends in none of the nine cause texts.
    static std::string ofPartyDeath(const std::string& message);
    // The cause of a death at a prompt's outcome, from the outcome text.
    static std::string ofPromptOutcome(const std::string& outcome);

    // Every label: the battle, the nine party-death causes, then the prompt causes.
    static const std::vector<std::string>& all();
};
