/*
 * Turns the command-line words into a SimOptions and gives the texts shown for its choices. parse
 * walks the words once: flags are handled first, unknown words are refused next, and what remains
 * must be followed by a value. Each branch checks its value before storing it, and the one rule
 * that links two options waits until the loop is over. When parse fails, options keeps whatever
 * was stored before the bad word, so its contents are only meaningful after a true result.
 */
#include "tools/simulator/SimOptions.h"

#include "engine/core/PrintableText.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A whole decimal number in [low, high], nothing else on the text.
bool parseNumber(const std::string& text, long long low, long long high, long long& value) {
    // The largest long long, 9223372036854775807, has 19 digits, so longer texts are refused
    // outright, even when they are only padded with zeros.
    if (text.empty() || text.size() > 19) {
        return false;
    }
    // strtoll itself would accept leading spaces, a sign and trailing text; requiring digits
    // throughout rules these out, negative numbers included.
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    // strtoll reports overflow only through errno and leaves it alone on success, so it must be
    // cleared first. The 19 digits of 9999999999999999999 pass the length test and are caught
    // here.
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

} // namespace

const char* SimOptions::usage() {
    return "usage: dungeon-sim [--games N] [--seed S] [--policy first-alive|strongest|random]\n"
           "                   [--answers 1|2|random|skip] [--data DIR] [--json] [--draw]\n"
           "                   [--save-replays DIR [--only won|lost]]\n"
           "Plays N whole walks headless (default 1000) and prints what happened.\n";
}

// These names match the words parse accepts for --policy, so a report's settings can be typed back
// in; change both together.
const char* SimOptions::nameOf(AttackerChoice choice) {
    switch (choice) {
    case AttackerChoice::FirstAlive:
        return "first-alive";
    case AttackerChoice::Strongest:
        return "strongest";
    default:
        return "random";
    }
}

// The same pairing holds with the words of --answers.
const char* SimOptions::nameOf(AnswerChoice choice) {
    switch (choice) {
    case AnswerChoice::First:
        return "1";
    case AnswerChoice::Second:
        return "2";
    case AnswerChoice::Skip:
        return "skip";
    default:
        return "random";
    }
}

// A repeated option overwrites the earlier one, so the last wins. --help does not end the reading:
// a bad option after it still makes parse fail.
bool SimOptions::parse(const std::vector<std::string>& args, SimOptions& options,
                       std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Arguments are shown as they may be shown on a terminal.
        const std::string shownOption = engine::printableText(option);
        if (option == "--json") {
            options.json = true;
            continue;
        }
        if (option == "--draw") {
            options.draw = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // A new option with a value needs an entry here and a branch of its own below, because the
        // final else takes whatever is left as --data.
        const bool takesValue = option == "--games" || option == "--seed" || option == "--policy" ||
                                option == "--answers" || option == "--data" ||
                                option == "--save-replays" || option == "--only";
        // Tested before looking for a value, so an unknown last word is reported as unknown and
        // not as lacking a value.
        if (!takesValue) {
            error = "unknown option '" + shownOption + "' (try --help)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + shownOption + " needs a value";
            return false;
        }
        // Moves i past the value so that the loop does not read it as an option. The next word is
        // taken whatever it looks like: "--data --json" names a folder called --json.
        const std::string& value = args[++i];
        const std::string shownValue = engine::printableText(value);
        long long number = 0;
        if (option == "--games") {
            if (!parseNumber(value, 1, 1000000000, number)) {
                error =
                    "--games needs a whole number from 1 to 1000000000, not '" + shownValue + "'";
                return false;
            }
            // The upper bound fits even a 32-bit long, so the cast loses nothing.
            options.games = static_cast<long>(number);
        } else if (option == "--seed") {
            // The upper bound is the largest 32-bit unsigned value, so the cast below keeps the
            // number exact.
            if (!parseNumber(value, 0, 4294967295LL, number)) {
                error =
                    "--seed needs a whole number from 0 to 4294967295, not '" + shownValue + "'";
                return false;
            }
            options.seed = static_cast<unsigned>(number);
        } else if (option == "--policy") {
            if (value == "first-alive") {
                options.attacker = AttackerChoice::FirstAlive;
            } else if (value == "strongest") {
                options.attacker = AttackerChoice::Strongest;
            } else if (value == "random") {
                options.attacker = AttackerChoice::Random;
            } else {
                error = "--policy is first-alive, strongest or random, not '" + shownValue + "'";
                return false;
            }
        } else if (option == "--answers") {
            if (value == "1") {
                options.answers = AnswerChoice::First;
            } else if (value == "2") {
                options.answers = AnswerChoice::Second;
            } else if (value == "random") {
                options.answers = AnswerChoice::Random;
            } else if (value == "skip") {
                options.answers = AnswerChoice::Skip;
            } else {
                error = "--answers is 1, 2, random or skip, not '" + shownValue + "'";
                return false;
            }
        } else if (option == "--save-replays") {
            if (value.empty()) {
                error = "--save-replays needs a folder";
                return false;
            }
            options.replayDir = value;
        } else if (option == "--only") {
            if (value == "won") {
                options.saved = SavedWalks::Won;
            } else if (value == "lost") {
                options.saved = SavedWalks::Lost;
            } else {
                error = "--only is won or lost, not '" + shownValue + "'";
                return false;
            }
        } else {
            // Only --data can reach this branch, since takesValue let no other name through.
            if (value.empty()) {
                error = "--data needs a folder";
                return false;
            }
            options.dataDir = value;
        }
    }
    // Checked after the loop so that --only may stand before or after --save-replays.
    if (options.saved != SavedWalks::All && options.replayDir.empty()) {
        error = "--only goes with --save-replays";
        return false;
    }
    return true;
}
