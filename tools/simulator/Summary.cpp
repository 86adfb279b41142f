/*
 * Adds walk records into running totals and derives rates, means and a median from them on
 * request. add is the only method here that changes anything; the others compute afresh from the
 * totals, so they may be called at any point of a run. With no walks they return 0, except the
 * interval, which then spans everything.
 */
#include "tools/simulator/Summary.h"

#include <algorithm>
#include <cmath>

void Summary::add(const WalkRecord& walk) {
    ++walks;
    // The ended flag is tested first, so each walk lands in exactly one of the three counts.
    if (!walk.ended) {
        ++unfinished;
    } else if (walk.won) {
        ++won;
    } else {
        ++lost;
    }
    stepsTotal += walk.steps;
    frames += walk.frames;
    golds.push_back(walk.gold);
    for (const WalkRecord::Battle& battle : walk.battles) {
        // The map creates a zeroed tally at the first fight with a monster; deaths and prompts
        // below work the same way.
        BattleTally& tally = battles[battle.monster];
        ++tally.fought;
        tally.won += battle.won ? 1 : 0;
        tally.turns += battle.turns;
        tally.membersLost += battle.membersLost;
    }
    for (const WalkRecord::Death& death : walk.deaths) {
        ++deaths[death.cause].members;
    }
    // A lost walk is put down to its last death only, while every death was counted under members
    // above.
    if (walk.ended && !walk.won && !walk.deaths.empty()) {
        ++deaths[walk.deaths.back().cause].endedWalks;
    }
    for (const WalkRecord::Prompt& prompt : walk.prompts) {
        PromptTally& tally = prompts[{prompt.kind, prompt.answer}];
        ++tally.times;
        ++tally.outcomes[prompt.outcome];
    }
}

double Summary::winRate() const {
    return walks > 0 ? static_cast<double>(won) / static_cast<double>(walks) : 0.0;
}

Summary::Interval Summary::winInterval() const {
    return wilson(won, walks);
}

Summary::Interval Summary::wilson(long successes, long trials, double z) {
    // Without trials nothing is known about the rate, so the interval is the whole range.
    if (trials <= 0) {
        return {0.0, 1.0};
    }
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = z * z;
    // The centre is pulled from p towards one half, more strongly for small n. For 0 wins in 10,
    // centre and half are both about 0.139, giving 0 to about 0.278 and not a zero-width interval.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // Rounding can push an end slightly past 0 or 1, so both are clamped.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Summary::meanSteps() const {
    return walks > 0 ? static_cast<double>(stepsTotal) / static_cast<double>(walks) : 0.0;
}

double Summary::meanGold() const {
    if (golds.empty()) {
        return 0.0;
    }
    double total = 0.0;
    for (int gold : golds) {
        total += gold;
    }
    return total / static_cast<double>(golds.size());
}

double Summary::medianGold() const {
    if (golds.empty()) {
        return 0.0;
    }
    // Sorts a copy, because golds keeps walk order and takes part in comparing summaries.
    std::vector<int> sorted = golds;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1) {
        return sorted[middle];
    }
    // For 1, 3, 8, 10 middle is 2, so the result is (3 + 8) / 2 = 5.5. The cast comes first so
    // that the sum is made in double and cannot overflow int.
    return (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2.0;
}
