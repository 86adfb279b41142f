#pragma once

#include "tools/simulator/SimOptions.h"
#include "tools/simulator/Summary.h"

#include <string>

// The summary of a run as the table dungeon-sim prints, or as one JSON object with the same
// figures. `seconds` is the wall time the walks took.
class SummaryReport {
public:
    SummaryReport(const SimOptions& options, const Summary& summary, double seconds)
        : options(options), summary(summary), seconds(seconds) {}

    std::string table() const;
    std::string json() const;

    // The prompt's name by kind (PromptEvent::Kind).
    static const char* promptName(int kind);
    // "1", "2", or "skip" for a question closed unanswered.
    static std::string answerName(int answer);

private:
    const SimOptions& options;
    const Summary& summary;
    double seconds;
};
