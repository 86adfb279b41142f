/*
 * Writes a Summary in two forms, a text table for people and one JSON object for programs. Both
 * take the monsters from monsterOrder and the causes from DeathCauses::all, so their rows come in
 * the same order. They differ in how they treat text: the table passes it through printableText
 * and cuts long causes, while the JSON escapes it with quoted and keeps it whole. Numbers go
 * through format, and divisions are guarded, so an empty run still gives a complete report.
 */
#include "tools/simulator/SummaryReport.h"

#include "engine/core/PrintableText.h"
#include "tools/simulator/DeathCauses.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

using engine::printableText;

namespace {

const std::string GREEDY_IMP = "Greedy Imp";

// The attribute lets the compiler check the arguments against the pattern, which matters because a
// wrong type here is undefined behaviour.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Measuring uses up an argument list, so it runs on a copy and the original stays fresh for
    // the real write.
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, sizing);
    va_end(sizing);
    // A negative length means a formatting error and gives an empty string.
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // The extra 1 is room for the terminating zero, which lands on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    va_end(args);
    return text;
}

// Takes counts, not shares: 3 of 8 gives 37.5. A whole of zero gives 0.
double percent(long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

double ratio(long part, long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// Returns the text with its surrounding quotes, ready to be placed as a JSON value.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            // The cast matters where char is signed: a byte such as 0xe9 would be negative and
            // count as below 0x20, so even the range tests go through unsigned char.
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20 ||
                   static_cast<unsigned char>(ch) >= 0x7f) {
            // Names come from data files and may hold any byte; each is written as the code
            // point of the same number, so the output is valid JSON (and plain ASCII) whatever
            // the bytes.
            out += format("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The monsters met in the order they are listed: by name, the Greedy Imp last.
std::vector<std::string> monsterOrder(const Summary& summary) {
    std::vector<std::string> names;
    // The map is already sorted by name, so only the one exception has to be moved.
    for (const auto& [name, tally] : summary.battles) {
        if (name != GREEDY_IMP) {
            names.push_back(name);
        }
    }
    // Added only if it was fought, because the callers look each name up with at(), which throws
    // on a missing key.
    if (summary.battles.count(GREEDY_IMP) != 0) {
        names.push_back(GREEDY_IMP);
    }
    return names;
}

// Uses find, since the summary is const and a cause without deaths has no entry; such a cause
// reads as zeros.
Summary::DeathTally deathsOf(const Summary& summary, const std::string& cause) {
    auto found = summary.deaths.find(cause);
    return found == summary.deaths.end() ? Summary::DeathTally{} : found->second;
}

} // namespace

const char* SummaryReport::promptName(int kind) {
    static const char* const names[] = {"none",           "chasm",     "beggar",
                                        "lost companion", "imp theft", "boredom"};
    // The kind is the index into names, so a new kind needs both a name in its place and a higher
    // bound here.
    return kind >= 0 && kind <= 5 ? names[kind] : "unknown";
}

std::string SummaryReport::answerName(int answer) {
    return answer == WalkRecord::Prompt::SKIPPED ? "skip" : std::to_string(answer);
}

std::string SummaryReport::table() const {
    const Summary& s = summary;
    const Summary::Interval interval = s.winInterval();
    std::string out;
    out += format("dungeon-sim: %ld walks, seed %u, attacker %s, answers %s, drawing %s\n\n",
                  s.walks, options.seed, SimOptions::nameOf(options.attacker),
                  SimOptions::nameOf(options.answers), options.draw ? "on" : "off");
    // winRate and the interval are shares from 0 to 1 and are scaled here; percent scales by
    // itself, so it must not be multiplied again.
    out += format("walks won        %ld of %ld  %.1f %%  (95 %% interval %.1f %% to %.1f %%)\n",
                  s.won, s.walks, 100.0 * s.winRate(), 100.0 * interval.low, 100.0 * interval.high);
    out += format("walks lost       %ld\n", s.lost);
    if (s.unfinished > 0) {
        out += format("unfinished       %ld (stopped at the frame limit)\n", s.unfinished);
    }
    out += format("steps reached    mean %.1f of 60\n", s.meanSteps());
    out += format("gold at the end  mean %.1f  median %.1f\n\n", s.meanGold(), s.medianGold());

    out += "battles            fought      won   won %   turns  members lost\n";
    for (const std::string& name : monsterOrder(s)) {
        const Summary::BattleTally& t = s.battles.at(name);
        // The widths match the heading line above and have to be changed with it. %-16s pads but
        // does not cut, so a longer name pushes its row to the right.
        out += format("  %-16s %8ld %8ld %6.1f %% %7.2f %13ld\n", printableText(name).c_str(),
                      t.fought, t.won, percent(t.won, t.fought), ratio(t.turns, t.fought),
                      t.membersLost);
    }
    out += "\ndeaths                                     members  ended the walk\n";
    // Goes through the known labels and not the map, so causes nobody died of still show a row of
    // zeros.
    for (const std::string& cause : DeathCauses::all()) {
        const Summary::DeathTally t = deathsOf(s, cause);
        // Only the catch-all row is left out when empty.
        if (cause == DeathCauses::other && t.members == 0) {
            continue;
        }
        const std::string shown = printableText(cause);
        // Keeps the column at 40: a text of 41 characters becomes its first 37 plus three dots. It
        // is cut after printableText, so the length measured is the length shown.
        std::string label = shown.size() > 40 ? shown.substr(0, 37) + "..." : shown;
        out += format("  %-40s %8ld %15ld\n", label.c_str(), t.members, t.endedWalks);
    }
    out += "\nprompts            answer    times  outcome\n";
    for (const auto& [key, t] : s.prompts) {
        // One row with the total for each kind and answer, followed by a row per outcome with
        // those two columns left blank.
        out += format("  %-16s %6s %8ld\n", promptName(key.first), answerName(key.second).c_str(),
                      t.times);
        for (const auto& [outcome, times] : t.outcomes) {
            out += format("  %-16s %6s %8ld  %s\n", "", "", times, printableText(outcome).c_str());
        }
    }
    out += format("\nframes simulated %ld\n", s.frames);
    // A run time of zero gives speeds of 0 and avoids a division by zero.
    out += format("speed            %.0f walks/s, %.0f frames/s (%.2f s)\n",
                  seconds > 0 ? static_cast<double>(s.walks) / seconds : 0.0,
                  seconds > 0 ? static_cast<double>(s.frames) / seconds : 0.0, seconds);
    return out;
}

std::string SummaryReport::json() const {
    const Summary& s = summary;
    const Summary::Interval interval = s.winInterval();
    std::string out = "{";
    // The strings from quoted are temporaries that live until the end of the full statement, so
    // passing their c_str() to format is valid.
    out += format("\"walks\":%ld,\"seed\":%u,\"policy\":%s,\"answers\":%s,\"drawing\":%s,", s.walks,
                  options.seed, quoted(SimOptions::nameOf(options.attacker)).c_str(),
                  quoted(SimOptions::nameOf(options.answers)).c_str(),
                  options.draw ? "true" : "false");
    out += format("\"won\":%ld,\"lost\":%ld,\"unfinished\":%ld,\"win_rate\":%.6f,", s.won, s.lost,
                  s.unfinished, s.winRate());
    out += format("\"win_interval_95\":[%.6f,%.6f],", interval.low, interval.high);
    out += format("\"steps_mean\":%.4f,\"gold_mean\":%.4f,\"gold_median\":%.1f,", s.meanSteps(),
                  s.meanGold(), s.medianGold());
    out += "\"battles\":[";
    // Set before each list and cleared after its first entry, so a comma goes in front of each
    // later entry and an empty list stays a plain [].
    bool first = true;
    for (const std::string& name : monsterOrder(s)) {
        const Summary::BattleTally& t = s.battles.at(name);
        out += format("%s{\"monster\":%s,\"fought\":%ld,\"won\":%ld,\"turns_mean\":%.4f,"
                      "\"members_lost\":%ld}",
                      first ? "" : ",", quoted(name).c_str(), t.fought, t.won,
                      ratio(t.turns, t.fought), t.membersLost);
        first = false;
    }
    out += "],\"deaths\":[";
    first = true;
    // Unlike the table, this lists every label, the catch-all included when it is zero, so the
    // array has the same length in each report.
    for (const std::string& cause : DeathCauses::all()) {
        const Summary::DeathTally t = deathsOf(s, cause);
        out += format("%s{\"cause\":%s,\"members\":%ld,\"ended_walk\":%ld}", first ? "" : ",",
                      quoted(cause).c_str(), t.members, t.endedWalks);
        first = false;
    }
    out += "],\"prompts\":[";
    first = true;
    for (const auto& [key, t] : s.prompts) {
        // The answer is written as its raw number, so a skipped prompt shows the value of SKIPPED
        // and not the word "skip".
        out += format("%s{\"kind\":%s,\"answer\":%d,\"times\":%ld,\"outcomes\":[", first ? "" : ",",
                      quoted(promptName(key.first)).c_str(), key.second, t.times);
        // The inner list needs a flag of its own, as first still belongs to the prompts around it.
        bool firstOutcome = true;
        for (const auto& [outcome, times] : t.outcomes) {
            out += format("%s{\"text\":%s,\"times\":%ld}", firstOutcome ? "" : ",",
                          quoted(outcome).c_str(), times);
            firstOutcome = false;
        }
        out += "]}";
        first = false;
    }
    out += "],";
    // The guards matter more here than in the table: a division by zero would print inf or nan,
    // which JSON does not allow.
    out += format("\"frames\":%ld,\"seconds\":%.4f,\"walks_per_second\":%.2f,"
                  "\"frames_per_second\":%.1f}\n",
                  s.frames, seconds, seconds > 0 ? static_cast<double>(s.walks) / seconds : 0.0,
                  seconds > 0 ? static_cast<double>(s.frames) / seconds : 0.0);
    return out;
}
