#pragma once

#include <string>
#include <vector>

// Which adventurer the simulated player sends in at "Who is going to attack?".
enum class AttackerChoice {
    FirstAlive, // the first living member, in party order
    Strongest,  // the living member with the most attack, ties to the one with most health
    Random,     // any member, dead ones included, as a careless player would
};

// How the simulated player answers the prompts. Skip presses the space bar at every question,
// which closes it with no answer and no outcome (a theft already done stays done).
enum class AnswerChoice { First, Second, Random, Skip };

// Which walks' logs --save-replays keeps.
enum class SavedWalks { All, Won, Lost };

// What dungeon-sim is asked to do.
struct SimOptions {
    long games = 1000;
    unsigned seed = 1;
    AttackerChoice attacker = AttackerChoice::Strongest;
    AnswerChoice answers = AnswerChoice::Random;
    std::string dataDir = ".";
    bool json = false;
    bool draw = false;
    int windowRows = 41; // rows of the memory display's window; fewer fold the grid
    bool help = false;
    // When set, each walk's log (a replayable dungeon.log) is written into this folder.
    std::string replayDir;
    SavedWalks saved = SavedWalks::All;

    // Reads the command line (without the program name). False, with `error` set to one plain
    // sentence, when an option is unknown, lacks its value or has a bad one.
    static bool parse(const std::vector<std::string>& args, SimOptions& options,
                      std::string& error);
    static const char* usage();

    static const char* nameOf(AttackerChoice choice);
    static const char* nameOf(AnswerChoice choice);
};
