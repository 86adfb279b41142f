/*
 * Tests the simulator at three levels. Most tests call Simulator, SimOptions, Summary, DeathCauses
 * and KeyPolicy inside this process, and the last two start the finished program and look at its
 * status and output. Tests that play walks use the InGameFolder fixture, because the monster and
 * sprite files are found relative to the working directory. Seeds are fixed throughout, so
 * expectations such as "some walks are lost" give the same answer on each run.
 */
#include "tools/simulator/Simulator.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "tools/simulator/DeathCauses.h"
#include "tools/simulator/KeyPolicy.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/Summary.h"
#include "tools/simulator/WalkSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    InGameFolder() {
        char here[4096];
        // The old folder is noted before the change. If it cannot be read, `previous` stays empty
        // and the destructor does not try to go back.
        if (getcwd(here, sizeof here) != nullptr) {
            previous = here;
        }
        EXPECT_EQ(chdir(GAME_DATA_DIR), 0);
    }
    ~InGameFolder() override {
        if (!previous.empty()) {
            // The working directory belongs to the whole process, so it is put back for the tests
            // that run after this one.
            [[maybe_unused]] int ignored = chdir(previous.c_str());
        }
    }

    // The policy and the number of games vary from test to test; the answers are random but follow
    // from the seed, 11 unless a test gives its own.
    static SimOptions optionsFor(AttackerChoice attacker, long games, unsigned seed = 11) {
        SimOptions options;
        options.games = games;
        options.seed = seed;
        options.attacker = attacker;
        options.answers = AnswerChoice::Random;
        return options;
    }

private:
    std::string previous;
};

const AttackerChoice everyPolicy[] = {AttackerChoice::FirstAlive, AttackerChoice::Strongest,
                                      AttackerChoice::Random};

} // namespace

// Each run gets a new Simulator, so equal summaries must come from the seed and not from state
// kept in the object. The last check guards the other side: if the seed were ignored, the first
// comparison would pass for nothing.
TEST_F(InGameFolder, TheSameSeedGivesTheSameSummary) {
    SimOptions options = optionsFor(AttackerChoice::Random, 8, 5);
    const Summary first = Simulator(options).run();
    const Summary again = Simulator(options).run();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.walks, 8);
    EXPECT_GE(first.frames, 8 * 30); // a walk takes a step at least
    options.seed = 6;
    EXPECT_NE(Simulator(options).run(), first);
}

// The two runs differ in `draw` alone and share the seed, so a difference in the summaries would
// mean that drawing takes part in the game, for instance by using up random numbers.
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
        // The listener holds a reference to `keys`, which is declared in the same pass of the loop
        // and so is still there while the simulator runs.
        simulator.setKeyListener([&keys](int key) { keys.insert(key); });
        simulator.run();
        for (int key : keys) {
            EXPECT_TRUE(key == ' ' || (key >= '1' && key <= '4')) << "key " << key;
        }
        // These two counts make sure that keys were heard at all; with an empty set the loop above
        // would check nothing.
        EXPECT_GT(keys.count(' '), 0u);
        EXPECT_GT(keys.count('1'), 0u);
    }
}

TEST_F(InGameFolder, EveryWalkOfEveryPolicyEndsWonOrLost) {
    for (AttackerChoice policy : everyPolicy) {
        SCOPED_TRACE(SimOptions::nameOf(policy));
        const Summary summary = Simulator(optionsFor(policy, 20)).run();
        EXPECT_EQ(summary.walks, 20);
        // Won and lost together must make up all 20 walks, so no walk may stop at the frame limit.
        EXPECT_EQ(summary.won + summary.lost, summary.walks);
        EXPECT_EQ(summary.unfinished, 0);
    }
}

// What the recorder writes must fit the game's rules: a lost walk has lost all four, a won
// one at most three; a walk lost in battle lost its last battle; every death has a known
// cause; every answered prompt has an outcome.
TEST_F(InGameFolder, WalkRecordsAgreeWithTheRules) {
    Simulator simulator(optionsFor(AttackerChoice::Random, 30, 21));
    int lost = 0;
    for (long i = 0; i < 30; ++i) {
        SCOPED_TRACE("walk " + std::to_string(i));
        const WalkRecord walk = simulator.playWalk(i);
        ASSERT_TRUE(walk.ended);
        if (walk.won) {
            // 60 is WalkSession::WALK_LENGTH: a won walk goes the full length, and a lost one must
            // stop short of it.
            EXPECT_EQ(walk.steps, 60);
            EXPECT_LT(walk.deaths.size(), 4u);
        } else {
            ++lost;
            EXPECT_EQ(walk.deaths.size(), 4u);
            EXPECT_LT(walk.steps, 60);
            if (walk.deaths.back().cause == DeathCauses::battle) {
                ASSERT_FALSE(walk.battles.empty());
                EXPECT_FALSE(walk.battles.back().won);
            }
        }
        for (const WalkRecord::Death& death : walk.deaths) {
            // `other` is what the recorder falls back on when it recognises neither a battle nor a
            // known message, so its appearance here would point to a message that DeathCauses does
            // not know.
            EXPECT_NE(death.cause, DeathCauses::other);
        }
        for (const WalkRecord::Battle& battle : walk.battles) {
            EXPECT_FALSE(battle.monster.empty());
            // Turns are counted from the keys pressed while the battle is on top, so 0 would mean
            // that a battle passed without the recorder seeing an attack.
            EXPECT_GE(battle.turns, 1);
        }
        for (const WalkRecord::Prompt& prompt : walk.prompts) {
            EXPECT_TRUE(prompt.kind >= 1 && prompt.kind <= 5);
            // This also rules out SKIPPED, which is 0: the policy has to answer the prompts and
            // not close them.
            EXPECT_TRUE(prompt.answer == 1 || prompt.answer == 2);
            EXPECT_FALSE(prompt.outcome.empty());
        }
    }
    EXPECT_GT(lost, 0); // careless attackers lose some walks: the checks above were exercised
}

// The cause of a party death is the message without the member's name: "Paladin was eaten by a
// grue." gives "was eaten by a grue." An unknown message gives an empty string, which WalkRecorder
// turns into `other`.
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

// For 0 of 10 the lower end is 0 and the upper end is (z²/n) / (1 + z²/n) = 0.38416 / 1.38416 =
// 0.2775. For 5 of 10 the interval lies evenly around one half, 0.2634 to each side.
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
        // The tolerance is half a unit of the fourth decimal place, as much as the rounding of the
        // expected values can take away.
        EXPECT_NEAR(interval.low, c.low, 5e-5) << c.successes << "/" << c.trials;
        EXPECT_NEAR(interval.high, c.high, 5e-5) << c.successes << "/" << c.trials;
    }
}

TEST(SimOptions, ReadsEveryOption) {
    SimOptions options;
    std::string error;
    // An ASSERT, because the fields checked below mean nothing once parsing has failed.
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

TEST(SimOptions, RefusesBadOptionsWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--games"},        {"--games", "0"},  {"--games", "ten"},
        {"--games", "-5"},  {"--seed", "1.5"}, {"--policy", "bravest"},
        {"--answers", "3"}, {"--data", ""},    {"--fast"},
        {"games"},
    };
    for (const auto& args : bad) {
        // Options and message are new for each case, so a message left from the case before cannot
        // satisfy the check.
        SimOptions options;
        std::string error;
        EXPECT_FALSE(SimOptions::parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(InGameFolder, AttackerChoicesFollowThePartyState) {
    // The session is needed for the party it forms; no step is walked. The test then sets the
    // members' health directly.
    WalkSession session(false);
    PartyManager& party = PartyManager::getInstance();
    struct Case {
        const char* what;
        std::vector<int> health; // Paladin, Cleric, Wizard, Rogue
        int firstAlive;
        int strongest;
    };
    // The last two numbers are party positions, with -1 when nobody is left. Strongest does not
    // mean most health: for 40, 150, 50, 100 the expected position is 2, the wizard with 50, and
    // not the cleric with 150 at position 1.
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
        const int any = KeyPolicy::attackerPosition(AttackerChoice::Random, party, random);
        // Random is held only to the range of positions, dead members included: even in the last
        // case, with nobody alive, it must give 0 to 3 and not -1.
        EXPECT_TRUE(any >= 0 && any <= 3);
    }
}

namespace {

// Runs dungeon-sim and gives its exit status and what it wrote on stderr.
std::pair<int, std::string> runSimulator(const std::string& arguments) {
    // stderr is pointed at the pipe before stdout is thrown away; in the other order nothing would
    // reach the pipe.
    const std::string command = std::string(DUNGEON_SIM) + " " + arguments + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(DungeonSim, RefusesBadStartsWithOneLineAndStatusTwo) {
    // mkdtemp writes the name it has chosen over the X's, so this must be an array of its own and
    // not a pointer to a literal.
    char folder[] = "/tmp/dungeon-sim-empty-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Bad options come first, then two bad data folders: one that exists but is empty, and one
    // that does not exist.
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
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << arguments << ": " << errors;
    }
    // rmdir removes only an empty folder, which is enough as long as the refused run has written
    // nothing into it.
    rmdir(folder);
}

TEST(DungeonSim, PrintsHelpAndOneJsonObject) {
    const auto [status, ignored] = runSimulator("--help");
    EXPECT_EQ(status, 0);
    // The test opens its own pipe because runSimulator throws stdout away, and stdout is where the
    // JSON goes.
    const std::string command =
        std::string(DUNGEON_SIM) + " --games 2 --json --data " + GAME_DATA_DIR;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // pclose gives the whole wait status, and 0 there means a normal exit with status 0.
    EXPECT_EQ(pclose(pipe), 0);
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.front(), '{');
    EXPECT_EQ(output.substr(output.size() - 2), "}\n");
    EXPECT_NE(output.find("\"walks\":2,"), std::string::npos);
}
