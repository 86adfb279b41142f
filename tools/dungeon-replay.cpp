// dungeon-replay: plays a game again from its dungeon.log or its code, headless or on screen,
// and checks that the game writes every line of the log again, in order; or gives a log's code.
#include "engine/core/GameManager.h"
#include "engine/core/PrintableText.h"
#include "engine/terminal/CursesDisplay.h"
#include "engine/terminal/TerminalKeyboard.h"
#include "engine/terminal/TerminalSignals.h"
#include "record/GameCode.h"
#include "record/KeptGames.h"
#include "start/DataFolder.h"
#include "start/GameStartup.h"
#include "start/LogPlace.h"
#include "start/MonsterDigest.h"
#include "start/WalkSession.h"
#include "start/WatchPace.h"
#include "tools/replay/GamesTable.h"
#include "tools/replay/HeadlessReplay.h"
#include "tools/replay/ReplayKeyboard.h"
#include "tools/replay/ReplayLog.h"
#include "tools/replay/Replayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// The usage text and the message of parseOptions both write this limit out as 1000, so a change
// has to be made there too.
constexpr int MAX_SPEED = 1000;

// The exit statuses listed here are the ones main returns. Scripts can rely on them, so the text
// and the returns have to change together.
const char* const USAGE =
    "usage: dungeon-replay [--watch [--speed N]] [--data DIR] LOG|CODE|LINK\n"
    "       dungeon-replay --code [--data DIR] LOG\n"
    "       dungeon-replay --list [FOLDER]\n"
    "Plays the game of LOG (a dungeon.log) again and checks every line it writes against LOG.\n"
    "Not a file, the argument is a game's code, or a link to it (up to #game= ignored): its\n"
    "keys are played again and each must be taken in its frame.\n"
    "  --code      check LOG's game as above, then print its code alone on a line\n"
    "  --list      the games of the logs the game keeps (dungeon.log, dungeon.log.1 to .5) as\n"
    "              a table, the best first: in FOLDER, else where the game writes them (the\n"
    "              working directory when it holds the data, and the player's state folder)\n"
    "  --watch     show the replay in the terminal at the game's pace (space pauses, q stops;\n"
    "              the last screen stays until the space bar)\n"
    "  --speed N   with --watch, N times faster (1 to 1000)\n"
    "  --data DIR  folder with monsters/ and sprites/ (default: the working directory when it\n"
    "              holds both, else the installed data)\n"
    "Exit status:\n"
    "  0  a whole game replayed: every line of LOG, to the game's end, written again\n"
    "  1  the replay diverges (the frame, the line LOG holds and the line the game wrote)\n"
    "  2  bad options, or a bad log or code (not a log of this game, edited into nonsense,\n"
    "     going on after the game had ended, other rules or other monster data)\n"
    "  3  every line matches, but LOG stops before the game's end (a game killed, a log cut,\n"
    "     also inside a line), or the watcher stopped the replay before it\n";

// Filled by parseOptions; enterData later puts the folder it chose into dataDir when none was
// named.
struct Options {
    bool watch = false;
    bool code = false;
    bool list = false;
    int speed = 1;
    // Empty: chosen as the game chooses it.
    std::string dataDir;
    // The one argument that is not an option: a log, a code or a link, or with --list the folder,
    // where empty means the game's own places.
    std::string logPath;
};

// Reads the arguments in any order first and checks afterwards which of them go together. On
// false, error holds one sentence for main to print; --help does not return at all but prints the
// usage and exits with 0.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--code") {
            options.code = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--speed" || arg == "--data") {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Stepping i here uses up the value, so one that begins with a dash is not read as an
            // option at the next turn.
            const std::string value = argv[++i];
            if (arg == "--data") {
                options.dataDir = value;
                continue;
            }
            char* end = nullptr;
            const long speed = std::strtol(value.c_str(), &end, 10);
            // strtol leaves end at the first character it did not read, so "10x" stops at x and is
            // refused. A number too large for a long comes back as the largest long and fails the
            // upper limit, so the cast to int below always fits.
            if (value.empty() || *end != '\0' || speed < 1 || speed > MAX_SPEED) {
                error = "--speed needs a whole number from 1 to 1000, not '" + value + "'";
                return false;
            }
            options.speed = static_cast<int>(speed);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here: it is shorter than two characters and is taken as the
            // name of a log.
            error = "unknown option '" + arg + "' (try --help)";
            return false;
        } else if (!options.logPath.empty()) {
            error = "one log at a time, not also '" + arg + "'";
            return false;
        } else {
            options.logPath = arg;
        }
    }
    // Checked before the missing log, because --list may stand without a folder.
    if (options.list) {
        if (options.code || options.watch) {
            error = "--list goes alone";
            return false;
        }
        return true;
    }
    if (options.logPath.empty()) {
        error = "which log? (try --help)";
        return false;
    }
    if (options.code && options.watch) {
        error = "--code and --watch go one at a time";
        return false;
    }
    return true;
}

// True for whatever exists under the name, folders included; listGames uses it for the state
// folder.
bool namesAFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A log when `source` names a file; else a game's code or a link to one.
bool readGame(const Options& options, ReplayLog& log, std::string& error) {
    // With --code the argument is always read as a log, so a wrong path gives the log reader's
    // error and is never tried as a code.
    if (namesAFile(options.logPath) || options.code) {
        return log.read(options.logPath, error);
    }
    // Without this test a mistyped path would be reported as a broken code instead of a file that
    // is not there.
    if (!GameCode::isMeantAsCode(options.logPath)) {
        error = options.logPath + ": no such file";
        return false;
    }
    return log.readCode(options.logPath, error);
}

// Enters the data folder; false, with `error` one sentence, when it cannot or holds no data.
bool enterData(Options& options, std::string& error) {
    const bool named = !options.dataDir.empty();
    if (!named) {
        const DataFolder::Choice found = DataFolder::choose(DataFolder::ofThisProgram());
        if (!found.found()) {
            std::string looked;
            for (const std::string& folder : found.looked) {
                looked += (looked.empty() ? "" : ", ") + folder;
            }
            error = "no monster data here (looked in " + looked +
                    "); name the folder that holds monsters/ and sprites/ with --data DIR";
            return false;
        }
        options.dataDir = found.folder;
    }
    if (chdir(options.dataDir.c_str()) != 0) {
        error = "cannot enter the data folder '" + options.dataDir + "'";
        return false;
    }
    // Tested from inside the folder, for a named folder and a chosen one alike. From here on the
    // program's relative paths start at the data folder.
    if (!DataFolder::holdsData(".")) {
        error = "no monster data in '" + options.dataDir +
                "': it does not hold both monsters/ and sprites/ (--data names the folder)";
        return false;
    }
    return true;
}

// Prints the code of a whole game replayed and matched; its status otherwise.
int printCode(const ReplayLog& log, const HeadlessReplay& replay) {
    GameCode code;
    code.seed = log.getSeed();
    code.rules = RulesLine::RULES;
    // A log with a rules line brings its own digest, which main has already held against the data
    // here. For one without, the digest of the data that the replay has just matched is used.
    code.monsters = log.getRules() ? log.getRules()->monsters : MonsterDigest::ofWorkingDirectory();
    for (const ReplayLog::Key& key : log.getKeys()) {
        code.keys.push_back({key.frame, key.code});
    }
    code.leftAtFrame = replay.leftAtFrame;
    std::string error;
    const std::string text = code.encode(error);
    // An empty text is how encode reports failure, with the reason in error.
    if (text.empty()) {
        std::fprintf(stderr, "dungeon-replay: %s: %s\n",
                     engine::printableText(log.getSource()).c_str(), error.c_str());
        return 2;
    }
    // The code goes alone to stdout and errors go to stderr, so a script can take the output as it
    // is.
    std::printf("%s\n", text.c_str());
    return 0;
}

// The kept games of FOLDER, or of each place the game writes its logs in.
int listGames(const std::string& folder) {
    std::vector<std::string> places;
    if (!folder.empty()) {
        places.push_back(folder);
    } else {
        if (DataFolder::holdsData(".")) {
            places.push_back(".");
        }
        // The state folder may not exist before the first game is kept there, so it is listed only
        // when it is found.
        const std::string stateFolder = LogPlace::folder(LogPlace::ofThisProcess());
        if (!stateFolder.empty() && namesAFile(stateFolder)) {
            places.push_back(stateFolder);
        }
    }
    bool shown = false;
    for (const std::string& place : places) {
        const KeptGames games = KeptGames::inFolder(place);
        // A folder the user named is shown even when it holds no game; the game's own places are
        // passed over when empty, and the message at the end speaks for them together.
        if (!games.getGames().empty() || !folder.empty()) {
            std::error_code error;
            // This form of absolute reports failure in error instead of throwing, and the place is
            // then shown as it was given. A "." in /tmp becomes "/tmp/." and then "/tmp/", whose
            // last slash is taken off below; the length test keeps the root "/" itself.
            const std::filesystem::path absolute = std::filesystem::absolute(place, error);
            std::string shownPlace = error ? place : absolute.lexically_normal().string();
            if (shownPlace.size() > 1 && shownPlace.back() == '/') {
                shownPlace.pop_back();
            }
            std::fputs(GamesTable::of(games, shownPlace).c_str(), stdout);
            shown = true;
        }
    }
    if (!shown) {
        std::printf("No game kept yet: the game keeps its logs in the working directory when it "
                    "holds monsters/ and sprites/, else in %s.\n",
                    engine::printableText(LogPlace::folder(LogPlace::ofThisProcess())).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "dungeon-replay: %s\n", engine::printableText(error).c_str());
        return 2;
    }
    if (options.list) {
        return listGames(options.logPath);
    }
    ReplayLog log;
    // The log is read before enterData changes the working directory, since a relative path would
    // name another file afterwards.
    if (!readGame(options, log, error)) {
        std::fprintf(stderr, "dungeon-replay: %s\n", engine::printableText(error).c_str());
        return 2;
    }
    if (!enterData(options, error)) {
        std::fprintf(stderr, "dungeon-replay: %s\n", engine::printableText(error).c_str());
        return 2;
    }
    // Asked before anything is played, so other monster data is refused with status 2 and not
    // reported as a divergence with status 1. A log without a rules line goes on unchecked.
    if (log.getRules()) {
        const std::string refused =
            log.getRules()->refusalOfMonsters(MonsterDigest::ofWorkingDirectory());
        if (!refused.empty()) {
            std::fprintf(stderr, "dungeon-replay: %s: %s\n",
                         engine::printableText(log.getSource()).c_str(), refused.c_str());
            return 2;
        }
    }

    // Both ways of playing fill these same values, and the reports below use them without asking
    // how the replay was run. The watch branch has to copy them out, because its replayer ends
    // with the block.
    bool diverged = false;
    bool whole = false;
    Replayer::Divergence divergence;
    std::string ending;
    long frames = 0;
    bool stoppedByWatcher = false;
    if (options.watch) {
        // Declared before the session, and so destroyed after it: the keyboard and the pace below
        // both refer to this replayer.
        Replayer replayer(log, false);
        auto keyboard =
            std::make_unique<ReplayKeyboard>(replayer, std::make_unique<TerminalKeyboard>());
        // Taken before the keyboard is moved into the session, which leaves the unique_ptr empty.
        // The session must still be alive whenever this pointer is used.
        ReplayKeyboard* watcher = keyboard.get();
        GameManager::getInstance().setSignalWatch(std::make_unique<TerminalSignals>());
        WalkSession session(
            log.getSeed(), true,
            std::make_unique<CursesDisplay>(WalkSession::SCREEN_COLUMNS, WalkSession::SCREEN_ROWS),
            std::move(keyboard));
        if (!session.isStarted() || session.getMonsterCount() == 0) {
            std::fprintf(stderr, "dungeon-replay: cannot start: %s\n",
                         session.isStarted() ? "no monster loads from the data folder"
                                             : GameManager::getInstance().getStartError().c_str());
            return 2;
        }
        // Once the replay is over, every frame runs again, for the watcher's last screen.
        auto* pace = new WatchPace(
            [&replayer] {
                return replayer.isOver() ? replayer.getFrames() + 1 : replayer.nextKeyFrame();
            },
            true);
        watcher->nameKeysIn(session.getStartup().getKeyHint(), pace);
        // The division is between whole numbers and gives 0 once the speed is greater than
        // FRAME_TIME; the frame time is then held at 1.
        GameManager::getInstance().run(std::max(1, GameStartup::FRAME_TIME / options.speed));
        stoppedByWatcher = watcher->wasStoppedByWatcher();
        diverged = replayer.hasDiverged();
        whole = replayer.isWhole();
        divergence = replayer.getDivergence();
        ending = replayer.describeEnd(false);
        frames = replayer.getFrames();
    } else {
        const HeadlessReplay replay = HeadlessReplay::play(log);
        if (!replay.started) {
            std::fprintf(stderr, "dungeon-replay: cannot start: %s\n", replay.startError.c_str());
            return 2;
        }
        // Only a whole replay gives a code. With --code, a log that diverges or stops early goes
        // on to the reports below and their statuses 1 and 3.
        if (options.code && replay.whole) {
            return printCode(log, replay);
        }
        diverged = replay.diverged;
        whole = replay.whole;
        divergence = replay.divergence;
        ending = replay.ending;
        frames = replay.frames;
    }

    // The log and the names in it come from outside: no byte of them may drive the terminal.
    const std::string shownPath = engine::printableText(log.getSource());
    const char* path = shownPath.c_str();
    const std::string shownEnding = engine::printableText(ending);
    // The order of these tests decides the status. A divergence comes first, so it gives 1 even if
    // the watcher then stopped; a stop comes before the test for a whole game, which would
    // otherwise blame the log for ending early.
    if (diverged) {
        const Replayer::Divergence& at = divergence;
        // Lines written before the first frame carry a negative number: -1 is shown as "start-up"
        // and 12 as "frame 12".
        const auto name = [](long frame) {
            return frame < 0 ? std::string("start-up") : "frame " + std::to_string(frame);
        };
        std::printf("%s: diverges at %s (the last line that matched was at %s)\n"
                    "  expected: %s\n  replayed: %s\n",
                    path, name(at.frame).c_str(), name(at.agreed).c_str(),
                    engine::printableText(at.expected).c_str(),
                    engine::printableText(at.replayed).c_str());
        std::printf("replay stopped: %s\n", shownEnding.c_str());
        return 1;
    }
    if (stoppedByWatcher) {
        std::printf("%s: stopped watching at frame %ld; every line so far matches\n", path, frames);
        return 3;
    }
    if (!whole) {
        std::printf("%s: every line matches, but the log stops before the game's end (%zu lines, "
                    "%zu keys%s)\n%s\n",
                    path, log.getLines().size(), log.getKeys().size(),
                    log.isCutMidLine() ? "; then a line cut off" : "", shownEnding.c_str());
        return 3;
    }
    if (options.watch) {
        std::printf("%s: watched to its end, every line as the game wrote it: %s\n", path,
                    shownEnding.c_str());
        return 0;
    }
    std::printf("%s: the replay matches (%zu lines, %zu keys)\n%s\n", path, log.getLines().size(),
                log.getKeys().size(), shownEnding.c_str());
    return 0;
}
