#pragma once

#include <string>
#include <vector>

// What happened on one simulated walk.
struct WalkRecord {
    struct Battle {
        std::string monster; // the shown name ("Greedy Imp" for the imp of the theft prompt)
        bool won = false;
        int turns = 0;       // attackers sent in
        int membersLost = 0; // party members who died in it
    };
    struct Death {
        std::string cause; // one of the labels of DeathCauses
        int member = 0;    // party position
    };
    struct Prompt {
        static constexpr int SKIPPED = 0; // closed by the space bar, unanswered
        static constexpr const char* skippedOutcome = "[skipped]";
        int kind = 0;        // PromptEvent::Kind
        int answer = 0;      // 1 or 2, or SKIPPED
        std::string outcome; // what the player read, member names replaced by "<member>"
    };

    bool ended = false; // an end screen came up (false: stopped at the frame limit)
    bool won = false;
    int steps = 0;
    int gold = 0;
    long frames = 0;
    std::vector<Battle> battles;
    std::vector<Death> deaths;
    std::vector<Prompt> prompts;
};
