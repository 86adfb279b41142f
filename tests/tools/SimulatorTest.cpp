/*
 * Tests the walk simulator at two levels. The first half runs Simulator inside the test process:
 * options with a fixed seed go in, and a Summary, a WalkRecord per walk or calls to a key or frame
 * listener come out and are held against the game's rules. Those tests use the InGameFolder
 * fixture, because the game reads its data relative to the working directory, and some also read
 * the party from the one PartyManager of the process. The DungeonSim tests start the built program
 * through a shell or fork instead, and judge its exit status and the bytes it writes.
 */
#include "tools/simulator/Simulator.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonScene.h"
#include "dungeon/PromptEvent.h"
#include "start/TopScene.h"
#include "start/WalkSession.h"
#include "tests/tools/GameFolder.h"
#include "tools/simulator/DeathCauses.h"
#include "tools/simulator/KeyPolicy.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/Summary.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Runs in the project folder, where monsters/ and sprites/ are.
class InGameFolder : public ::testing::Test {
protected:
    // The folder member is built before this body runs, so its attempt to enter the project folder
    // is already over when the result is checked.
    InGameFolder() { EXPECT_TRUE(folder.wasEntered()); }

    // Every walk test starts from these options, so its walks repeat from run to run. Answers are
    // random here; a test that needs another choice overrides it afterwards, as the skipping test
    // does through SimOptions::parse.
    static SimOptions optionsFor(AttackerChoice attacker, long games, unsigned seed = 11) {
        SimOptions options;
        options.games = games;
        options.seed = seed;
        options.attacker = attacker;
        options.answers = AnswerChoice::Random;
        return options;
    }

private:
    GameFolder folder;
};

// The tests that loop over policies cover only what stands here: a new AttackerChoice has to be
// added by hand to be tested.
const AttackerChoice everyPolicy[] = {AttackerChoice::FirstAlive, AttackerChoice::Strongest,
                                      AttackerChoice::Random};

} // namespace

// Both runs happen in one process, so equality also shows that the first run leaves nothing
// behind, in the managers or the random numbers, that changes the second.
TEST_F(InGameFolder, TheSameSeedGivesTheSameSummary) {
    SimOptions options = optionsFor(AttackerChoice::Random, 8, 5);
    const Summary first = Simulator(options).run();
    const Summary again = Simulator(options).run();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.walks, 8);
    // With 8 walks this asks for at least 240 frames, which rests on a step taking 30 frames or
    // more.
    EXPECT_GE(first.frames, 8 * 30); // a walk takes a step at least
    options.seed = 6;
    // Without this check a Summary that ignored the seed altogether would pass the comparison
    // above.
    EXPECT_NE(Simulator(options).run(), first);
}

// The two runs differ in the draw flag alone. If drawing used up a random number or touched the
// game's state, the later choices would shift and the summaries would part.
TEST_F(InGameFolder, DrawingChangesNothingButTheScreen) {
    SimOptions options = optionsFor(AttackerChoice::Strongest, 3);
    const Summary headless = Simulator(options).run();
    options.draw = true;
    EXPECT_EQ(Simulator(options).run(), headless);
}

TEST_F(InGameFolder, PoliciesPressOnlyKeysAPlayerCould) {
    for (AttackerChoice policy : everyPolicy) {
        SCOPED_TRACE(SimOptions::nameOf(policy));
        Simulator simulator(optionsFor(policy, 6));
        std::multiset<int> keys;
        // The listener fills a local set by reference, and run() has to finish before the set is
        // read.
        simulator.setKeyListener([&keys](int key) { keys.insert(key); });
        simulator.run();
        for (int key : keys) {
            EXPECT_TRUE(key == ' ' || (key >= '1' && key <= '4')) << "key " << key;
        }
        // These two counts keep the loop above from passing on an empty set, as it would if the
        // listener were never called. They also show that each policy both moves on with the space
        // bar and picks the first choice at least once.
        EXPECT_GT(keys.count(' '), 0u);
        EXPECT_GT(keys.count('1'), 0u);
    }
}

TEST_F(InGameFolder, EveryWalkOfEveryPolicyEndsWonOrLost) {
    for (AttackerChoice policy : everyPolicy) {
        SCOPED_TRACE(SimOptions::nameOf(policy));
        const Summary summary = Simulator(optionsFor(policy, 20)).run();
        EXPECT_EQ(summary.walks, 20);
        // Won and lost must add up to the whole, so a walk counted twice or not at all shows here
        // even when unfinished is 0.
        EXPECT_EQ(summary.won + summary.lost, summary.walks);
        EXPECT_EQ(summary.unfinished, 0);
    }
}

// What the recorder writes must fit the game's rules: a lost walk has lost all four, a won
// one at most three; a walk lost in battle lost its last battle; every death has a known
// cause; every answered prompt has an outcome.
TEST_F(InGameFolder, WalkRecordsAgreeWithTheRules) {
    // Walks are played one at a time through playWalk rather than run(), because a Summary holds
    // only totals and the rules below tie together the steps, deaths and battles of a single walk.
    Simulator simulator(optionsFor(AttackerChoice::Random, 30, 21));
    int lost = 0;
    for (long i = 0; i < 30; ++i) {
        SCOPED_TRACE("walk " + std::to_string(i));
        const WalkRecord walk = simulator.playWalk(i);
        // Fatal on purpose: the won and lost branches below mean nothing for a walk that has not
        // ended.
        ASSERT_TRUE(walk.ended);
        if (walk.won) {
            // A won walk has gone all 60 steps, and a lost one stops short of them. A change to
            // the length of the walk has to be made in both branches.
            EXPECT_EQ(walk.steps, 60);
            EXPECT_LT(walk.deaths.size(), 4u);
        } else {
            ++lost;
            EXPECT_EQ(walk.deaths.size(), 4u);
            EXPECT_LT(walk.steps, 60);
            // Deaths are recorded in order, so the last one is the death that ended the walk. Only
            // when its cause is battle must the last battle be a lost one; a party whose last
            // member dies at a prompt may have won its last battle.
            if (walk.deaths.back().cause == DeathCauses::battle) {
                ASSERT_FALSE(walk.battles.empty());
                EXPECT_FALSE(walk.battles.back().won);
            }
        }
        for (const WalkRecord::Death& death : walk.deaths) {
            // The cause "other" is what an unrecognised death would be filed under, so a new death
            // message without a known cause fails here.
            EXPECT_NE(death.cause, DeathCauses::other);
        }
        for (const WalkRecord::Battle& battle : walk.battles) {
            EXPECT_FALSE(battle.monster.empty());
            EXPECT_GE(battle.turns, 1);
        }
        for (const WalkRecord::Prompt& prompt : walk.prompts) {
            EXPECT_TRUE(prompt.kind >= 1 && prompt.kind <= 5);
            EXPECT_TRUE(prompt.answer == 1 || prompt.answer == 2);
            EXPECT_FALSE(prompt.outcome.empty());
        }
    }
    EXPECT_GT(lost, 0); // careless attackers lose some walks: the checks above were exercised
}

// The space bar at a question closes it with neither answer nor outcome: the gold and the
// party stay as the question found them, and no battle comes of it. The imp's theft is taken
// when its question comes up, so skipping it leaves the gold stolen.
TEST_F(InGameFolder, SkippingEveryQuestionChangesNothingButTheTheftAlreadyDone) {
    SimOptions options = optionsFor(AttackerChoice::Strongest, 40, 3);
    std::string error;
    // parse changes only the options its arguments name, so the policy, the 40 games and the seed
    // set above stay in force while the random answers give way to skip.
    ASSERT_TRUE(SimOptions::parse({"--answers", "skip"}, options, error)) << error;
    ASSERT_EQ(options.answers, AnswerChoice::Skip);
    Simulator simulator(options);
    TopScene top;
    // Only compared with null and never followed, so it does not matter whether the event still
    // exists at the next frame.
    const PromptEvent* asking = nullptr; // the question on screen at the last frame
    int goldBefore = 0;                  // the gold at the frame before
    int goldAsked = 0;                   // the gold while the question was on screen
    int questions = 0;
    int thefts = 0;
    // The listener compares each frame with the one before. A question counts when it appears,
    // that is when none was on screen the frame before, and its effects are checked at the first
    // frame where it is gone.
    simulator.setFrameListener([&](long, long) {
        const int gold = PartyManager::getInstance().getTreasure();
        const PromptEvent* prompt = nullptr;
        // The cast to DungeonScene below holds only while the top scene is the walk. In other
        // scenes prompt stays null, which the code below reads as no question on screen.
        if (top.look() == TopScene::Walk) {
            const DungeonEvent* event =
                static_cast<const DungeonScene*>(top.getScene())->getCurrentEvent();
            prompt = dynamic_cast<const PromptEvent*>(event);
        }
        // All four conditions are needed: the event can be a prompt that has not come up yet, that
        // is already done, or that asks nothing.
        const bool onScreen = prompt != nullptr && prompt->isActive() && !prompt->isDone() &&
                              prompt->getPromptKind() != PromptEvent::None;
        if (onScreen && asking == nullptr) {
            ++questions;
            // Taken after any theft, so the check at closing time measures only what skipping
            // costs. With 50 gold and 10 stolen, goldBefore is 50 and goldAsked 40, and 40 must
            // still be there once the question closes.
            goldAsked = gold;
            if (prompt->getPromptKind() == PromptEvent::ImpTheft) {
                ++thefts;
                EXPECT_EQ(gold, goldBefore - prompt->getStolenGold());
            }
        } else if (!onScreen && asking != nullptr) {
            EXPECT_EQ(gold, goldAsked) << "skipping cost gold";
            EXPECT_NE(top.getKind(), TopScene::Battle) << "skipping started a battle";
        }
        // Checked at every frame, not only at closing, so an answer that is registered for a
        // moment is caught as well.
        EXPECT_FALSE(prompt != nullptr && prompt->isAnswered());
        // The two values are stored last because everything above needs them as they were at the
        // previous frame.
        asking = onScreen ? prompt : nullptr;
        goldBefore = gold;
    });
    const Summary summary = simulator.run();
    // The listener's checks run only when a question or a theft comes up. These two lines make
    // sure the seed and the number of games gave some of each.
    EXPECT_GT(questions, 0);
    EXPECT_GT(thefts, 0);
    EXPECT_EQ(summary.battles.count("Greedy Imp"), 0u);
    long skipped = 0;
    // The key is a pair whose second half is the answer. Each kind of question must have the
    // single answer SKIPPED and a single outcome, and the times add up over the kinds.
    for (const auto& [key, tally] : summary.prompts) {
        EXPECT_EQ(key.second, WalkRecord::Prompt::SKIPPED);
        EXPECT_EQ(tally.outcomes.size(), 1u);
        EXPECT_EQ(tally.outcomes.count(WalkRecord::Prompt::skippedOutcome), 1u);
        skipped += tally.times;
    }
    // Two independent counts of the same thing: the recorder's prompts and the questions the frame
    // listener saw on screen.
    EXPECT_EQ(skipped, questions);
    // These are the causes that come from the outcome of a prompt, so none may appear when no
    // prompt is answered.
    for (const std::string& promptDeath : {DeathCauses::chasm, DeathCauses::leftBehind,
                                           DeathCauses::foundDead, DeathCauses::otherPrompt}) {
        EXPECT_EQ(summary.deaths.count(promptDeath), 0u) << promptDeath;
    }
}

// A party death's cause is the message without the member's name, and a message that is not known
// gives an empty string. Prompt outcomes go through a separate function, which maps the sentence
// on screen to one of the named causes.
TEST(DeathCauses, PartyDeathMessagesGiveTheirCause) {
    struct Case {
        const char* message;
        const char* cause;
    };
    const Case cases[] = {
        {"Paladin was eaten by a grue.", "was eaten by a grue."},
        {"Rogue can't even.", "can't even."},
        {"Wizard has joined the forces of evil.", "has joined the forces of evil."},
        {"Cleric sneezed.", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeathCauses::ofPartyDeath(c.message), c.cause) << c.message;
    }
    EXPECT_EQ(DeathCauses::ofPromptOutcome("Rogue has fallen into the chasm in your jump across"),
              DeathCauses::chasm);
    EXPECT_EQ(DeathCauses::ofPromptOutcome("You leave them behind"), DeathCauses::leftBehind);
    EXPECT_EQ(DeathCauses::ofPromptOutcome("You find them dead."), DeathCauses::foundDead);
}

// For 5 of 10 the centre is 0.5 and the half width is 1.96 * sqrt(0.025 + 0.0096) / 1.3842 =
// 0.2634, which gives 0.2366 to 0.7634. For 0 of 10 the low end is exactly 0, while the high end
// stays well above it.
TEST(Summary, WilsonIntervalMatchesTheTextbook) {
    struct Case {
        long successes;
        long trials;
        double low;
        double high;
    };
    // Values from the closed form with z = 1.96, rounded to four places.
    const Case cases[] = {{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {81, 263, 0.2553, 0.3662}};
    for (const Case& c : cases) {
        const Summary::Interval interval = Summary::wilson(c.successes, c.trials);
        // The tolerance is half a unit of the fourth decimal, the most that rounding the expected
        // values can be off.
        EXPECT_NEAR(interval.low, c.low, 5e-5) << c.successes << "/" << c.trials;
        EXPECT_NEAR(interval.high, c.high, 5e-5) << c.successes << "/" << c.trials;
    }
}

// Each value differs from the one another test would leave in place, and the two flags stand last,
// so an option that swallowed the following argument would show.
TEST(SimOptions, ReadsEveryOption) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(SimOptions::parse({"--games", "25", "--seed", "9", "--policy", "first-alive",
                                   "--answers", "2", "--data", "/tmp", "--json", "--draw"},
                                  options, error))
        << error;
    EXPECT_EQ(options.games, 25);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.attacker, AttackerChoice::FirstAlive);
    EXPECT_EQ(options.answers, AnswerChoice::Second);
    EXPECT_EQ(options.dataDir, "/tmp");
    EXPECT_TRUE(options.json);
    EXPECT_TRUE(options.draw);
}

// The cases cover a missing value, numbers that are zero, negative, fractional or not numbers,
// unknown names, an empty folder, an unknown option and a bare word.
TEST(SimOptions, RefusesBadOptionsWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--games"},        {"--games", "0"},  {"--games", "ten"},
        {"--games", "-5"},  {"--seed", "1.5"}, {"--policy", "bravest"},
        {"--answers", "3"}, {"--data", ""},    {"--fast"},
        {"games"},
    };
    for (const auto& args : bad) {
        SimOptions options;
        std::string error;
        EXPECT_FALSE(SimOptions::parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
        // The message must hold no line break, because the program's error output is expected to
        // be exactly one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Strongest does not mean most health. With 100, 150, 50 and 100 it gives the Paladin at 0,
// although the Cleric has 150; with the Paladin down to 40, below the Wizard's 50, it gives the
// Wizard at 2. FirstAlive looks only at who has health left, in party order, and both give -1 when
// nobody has.
TEST_F(InGameFolder, AttackerChoicesFollowThePartyState) {
    WalkSession session(1, false);
    PartyManager& party = PartyManager::getInstance();
    struct Case {
        const char* what;
        std::vector<int> health; // Paladin, Cleric, Wizard, Rogue
        int firstAlive;
        int strongest;
    };
    const Case cases[] = {
        {"everyone unhurt", {100, 150, 50, 100}, 0, 0},
        {"paladin behind the wizard in health", {40, 150, 50, 100}, 0, 2},
        {"paladin dead", {0, 150, 50, 100}, 1, 2},
        {"only the rogue", {0, 0, 0, 30}, 3, 3},
        {"nobody", {0, 0, 0, 0}, -1, -1},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) {
            party.getPartyMember(i)->setHealth(c.health[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(KeyPolicy::attackerPosition(AttackerChoice::FirstAlive, party, random),
                  c.firstAlive);
        EXPECT_EQ(KeyPolicy::attackerPosition(AttackerChoice::Strongest, party, random),
                  c.strongest);
        // Random may name a dead member: even with everyone at 0 health the test expects a
        // position from 0 to 3 and not -1.
        const int any = KeyPolicy::attackerPosition(AttackerChoice::Random, party, random);
        EXPECT_TRUE(any >= 0 && any <= 3);
    }
}

namespace {

// Runs dungeon-sim and gives its exit status and what it wrote on stderr.
std::pair<int, std::string> runSimulator(const std::string& arguments) {
    // The order of the redirections matters. Stderr is first pointed at the pipe, and only then is
    // stdout sent to /dev/null; the other way round both would be thrown away.
    const std::string command = std::string(DUNGEON_SIM) + " " + arguments + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // When the pipe could not be opened, status is -1, which WIFEXITED does not take for a normal
    // exit. The caller then gets -1, just as for a program ended by a signal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(DungeonSim, RefusesBadStartsWithOneLineAndStatusTwo) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/dungeon-sim-empty-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string cases[] = {
        "--policy bravest",
        "--games",
        "--answers maybe",
        std::string("--games 1 --data ") + folder,
        "--games 1 --data /nonexistent/folder",
    };
    for (const std::string& arguments : cases) {
        const auto [status, errors] = runSimulator(arguments);
        EXPECT_EQ(status, 2) << arguments;
        // Counting the line breaks catches a second message as well as a missing one.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << arguments << ": " << errors;
    }
    rmdir(folder);
}

// Whatever bytes an argument holds, the message shows them escaped: no escape sequence of it
// reaches the terminal.
TEST(DungeonSim, ArgumentsInMessagesAreEscaped) {
    const std::string hostile = "x\x1b]2;pwn\x07";
    const std::string shown = "x\\x1b]2;pwn\\x07";
    // The single quotes keep the shell from reading the semicolon as the end of the command. The
    // cases send the same text through every kind of message: a bad value, an unknown option, and
    // a folder that cannot be used, for which /proc serves because no folder can be made there.
    const std::string cases[] = {
        "--policy '" + hostile + "'",
        "--answers '" + hostile + "'",
        "--save-replays /tmp --only '" + hostile + "'",
        "'--" + hostile + "'",
        "--games 1 --save-replays '/proc/" + hostile + "'",
        "--games 1 --data '/nonexistent/" + hostile + "'",
    };
    for (const std::string& arguments : cases) {
        const auto [status, errors] = runSimulator(arguments);
        EXPECT_EQ(status, 2) << arguments;
        EXPECT_NE(errors.find(shown), std::string::npos) << arguments << ": " << errors;
        for (char ch : errors) {
            // char may be signed, and a byte such as 0xff would then compare as -1, so the range
            // is tested on the unsigned value.
            const auto byte = static_cast<unsigned char>(ch);
            ASSERT_TRUE(ch == '\n' || (byte >= 0x20 && byte < 0x7f))
                << arguments << ": byte " << static_cast<int>(byte);
        }
    }
}

TEST(DungeonSim, PrintsHelpAndOneJsonObject) {
    const auto [status, ignored] = runSimulator("--help");
    EXPECT_EQ(status, 0);
    const std::string command =
        std::string(DUNGEON_SIM) + " --games 2 --json --data " + GAME_DATA_DIR;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    EXPECT_EQ(pclose(pipe), 0);
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.front(), '{');
    // The output must end right after the object's closing brace and one line break, so nothing
    // may be printed behind the JSON.
    EXPECT_EQ(output.substr(output.size() - 2), "}\n");
    EXPECT_NE(output.find("\"walks\":2,"), std::string::npos);
}

namespace {

// Runs a shell command and gives its exit status and what it wrote on stdout.
std::pair<int, std::string> runCommand(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    size_t read = 0;
    // fread with its count keeps zero bytes and long lines whole. Reading goes on to the end of
    // the output before pclose, so the command cannot stay blocked on a full pipe while the test
    // waits for it.
    while (pipe != nullptr && (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, read);
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(DungeonSim, OutputThatCannotBeWrittenGivesStatusOne) {
    const std::string run = std::string(DUNGEON_SIM) + " --games 1 --data " + GAME_DATA_DIR;
    // /dev/full accepts the open and fails the write, while >&- leaves the program with no stdout
    // at all. Stderr was pointed at the pipe before either, so the message still arrives.
    for (const char* redirect : {" >/dev/full", " >&-"}) {
        const auto [status, errors] = runCommand(run + " 2>&1" + redirect);
        EXPECT_EQ(status, 1) << redirect;
        EXPECT_NE(errors.find("dungeon-sim: cannot write the summary: "), std::string::npos)
            << redirect << ": " << errors;
    }
}

// A replay that cannot be written ends the run: the summary of the walks so far (here the
// first), one line naming the file and why, status 1, and no replay cut short left behind.
TEST(DungeonSim, AReplayThatCannotBeWrittenIsAnError) {
    struct Case {
        const char* what;
        const char* setup;  // shell words run in the replay folder first
        const char* limits; // shell words before dungeon-sim
        const char* reason;
    };
    const Case cases[] = {
        {"the replay's name is taken by a folder", "mkdir walk-9.log", "", "Is a directory"},
        // A file size limit fails the writes as a full disk does.
        {"the disk fills", "", "ulimit -f 1; trap '' XFSZ;", "File too large"},
    };
    for (const Case& c : cases) {
        char folder[] = "/tmp/dungeon-sim-replays-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        // Everything through a pipe, which the file size limit does not touch.
        const std::string command = std::string("cd ") + folder + " && " + c.setup +
                                    (c.setup[0] != '\0' ? " && " : "") + "(" + c.limits + " exec " +
                                    DUNGEON_SIM + " --games 40 --seed 9 --data " + GAME_DATA_DIR +
                                    " --save-replays " + folder + " 2>&1); echo \"status $?\"";
        const auto [ignored, output] = runCommand(command);
        // The leading line break demands that the message starts a line of its own, and "status 1"
        // must follow directly, so nothing else is printed after it.
        const std::string line = std::string("\ndungeon-sim: cannot write the replay '") + folder +
                                 "/walk-9.log': " + c.reason + "\nstatus 1\n";
        EXPECT_NE(output.find(line), std::string::npos) << c.what << ": " << output;
        EXPECT_NE(output.find("dungeon-sim: 1 walks, seed 9,"), std::string::npos)
            << c.what << ": " << output;
        // Only regular files are looked for, so the folder that the first case made under the
        // replay's name does not count.
        const auto [found, left] =
            runCommand(std::string("find ") + folder + " -name 'walk-*' -type f");
        EXPECT_EQ(left, "") << c.what << ": a replay cut short is left";
        std::system((std::string("rm -rf ") + folder).c_str());
    }
}

// Monster names come from data files: whatever their bytes, the table shows them escaped and
// the JSON stays valid (plain ASCII, every other byte as \u00NN).
TEST(DungeonSim, NamesFromTheDataAreEscaped) {
    char folder[] = "/tmp/dungeon-sim-names-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string copy =
        std::string("cp -r ") + GAME_DATA_DIR + "/monsters " + GAME_DATA_DIR + "/sprites " + folder;
    ASSERT_EQ(std::system(copy.c_str()), 0);
    // All eight monsters get the same name, so whichever of them the walks meet, the odd bytes
    // reach the output. The files keep the loader's layout, with \r\n line ends and the closing
    // eof line, so that they still load.
    for (const char* label :
         {"centaur", "statue", "werewolf", "imp", "slime", "advslime", "satyr", "dragon"}) {
        const std::string path = std::string(folder) + "/monsters/stat-" + label + ".txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("name Odd\x1b]0;title\x07\xff\r\nhealth 5\r\nattack 1\r\nreward 1\r\n"
                   "description Bytes.\r\neof\r\n",
                   file);
        std::fclose(file);
    }
    const std::string run = std::string(DUNGEON_SIM) + " --games 3 --data " + folder;

    const auto [tableStatus, table] = runCommand(run);
    EXPECT_EQ(tableStatus, 0);
    EXPECT_NE(table.find("Odd\\x1b]0;title\\x07\\xff"), std::string::npos) << table;

    const auto [jsonStatus, json] = runCommand(run + " --json");
    EXPECT_EQ(jsonStatus, 0);
    EXPECT_NE(json.find("\"Odd\\u001b]0;title\\u0007\\u00ff\""), std::string::npos) << json;

    for (const std::string* output : {&table, &json}) {
        for (char ch : *output) {
            const auto byte = static_cast<unsigned char>(ch);
            ASSERT_TRUE(ch == '\n' || (byte >= 0x20 && byte < 0x7f)) << static_cast<int>(byte);
        }
    }
    std::system((std::string("rm -rf ") + folder).c_str());
}

// Whether the process has a handler of its own for the signal (its SigCgt mask in /proc), waited
// for until it has or it has ended.
static bool waitUntilCatching(pid_t process, int signal) {
    const std::string status = "/proc/" + std::to_string(process) + "/status";
    for (;;) {
        std::ifstream in(status);
        if (!in) {
            return false;
        }
        for (std::string line; std::getline(in, line);) {
            // The mask is hexadecimal with signal n at bit n - 1. SIGINT is 2, so a mask ending in
            // 2 shifted right by one leaves a set lowest bit.
            if (line.rfind("SigCgt:", 0) == 0 &&
                ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0) {
                return true;
            }
            // A child that has ended stays in /proc as a zombie until the parent waits for it, so
            // the file can still be opened and the state has to be read too.
            if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) {
                return false;
            }
        }
        usleep(10 * 1000);
    }
}

// Ctrl-C ends the run after the walk in play and still prints the summary of the walks so far.
TEST(DungeonSim, InterruptPrintsTheSummarySoFar) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(DUNGEON_SIM, DUNGEON_SIM, "--games", "1000000", "--data", GAME_DATA_DIR,
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers and
        // buffers that the child copied from the test process.
        _exit(127);
    }
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the output.
    close(out[1]);
    // Sent once the run has its handler, however long the start takes on a busy machine:
    // sooner, Ctrl-C would end the process before the run began.
    ASSERT_TRUE(waitUntilCatching(child, SIGINT)) << "dungeon-sim never took Ctrl-C";
    kill(child, SIGINT);
    std::string output;
    char buffer[4096];
    ssize_t read = 0;
    // The :: is needed because the local variable read hides the function. The output is drained
    // before waitpid, so the child cannot hang on a full pipe.
    while ((read = ::read(out[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(read));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The program has to end by itself after the signal; being killed by it would fail here. Its
    // status 130 is the usual 128 plus the signal's number, 2.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(output.rfind("dungeon-sim: ", 0), 0u) << output;
    // The full number of walks in the summary would mean that the signal had not cut the run
    // short.
    EXPECT_EQ(output.find("dungeon-sim: 1000000 walks"), std::string::npos) << output;
    EXPECT_NE(output.find("walks won"), std::string::npos) << output;
}
