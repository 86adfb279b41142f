#pragma once

#include "tools/simulator/WalkRecord.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The walks of a run added up. Everything in it follows from the walks alone, so two runs
// with the same options and seed give equal summaries.
struct Summary {
    struct BattleTally {
        long fought = 0;
        long won = 0;
        long turns = 0;
        long membersLost = 0;
        bool operator==(const BattleTally&) const = default;
    };
    struct DeathTally {
        long members = 0;    // party members who died of it
        long endedWalks = 0; // walks lost with this as the last death
        bool operator==(const DeathTally&) const = default;
    };
    struct PromptTally {
        long times = 0;
        std::map<std::string, long> outcomes;
        bool operator==(const PromptTally&) const = default;
    };
    struct Interval {
        double low = 0.0;
        double high = 0.0;
    };

    long walks = 0;
    long won = 0;
    long lost = 0;
    long unfinished = 0; // stopped at the frame limit, neither won nor lost
    long stepsTotal = 0;
    long frames = 0;
    std::vector<int> golds;                     // gold at the end of each walk, in walk order
    std::map<std::string, BattleTally> battles; // by the monster's shown name
    std::map<std::string, DeathTally> deaths;   // by cause label
    std::map<std::pair<int, int>, PromptTally> prompts; // by kind and answer

    void add(const WalkRecord& walk);
    bool operator==(const Summary&) const = default;

    double winRate() const;
    // The 95 % Wilson score interval of the win rate.
    Interval winInterval() const;
    static Interval wilson(long successes, long trials, double z = 1.959963984540054);
    double meanSteps() const;
    double meanGold() const;
    double medianGold() const;
};
