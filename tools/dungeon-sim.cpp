// dungeon-sim: plays many whole walks of the game headless and prints what happened.
#include "tools/simulator/ProgressBar.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/Simulator.h"
#include "tools/simulator/SummaryReport.h"

#include "engine/core/PrintableText.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A signal handler may portably write only a few kinds of object, and this type is one. The
// simulator gets its address and sees the change during the run.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "dungeon-sim: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(SimOptions::usage(), stdout);
        return 0;
    }
    if (!options.replayDir.empty()) {
        // The folder is named from where dungeon-sim was started, not from the data folder.
        std::error_code failure;
        std::filesystem::create_directories(options.replayDir, failure);
        // Made absolute before the chdir below, which would otherwise move a relative folder. This
        // call overwrites `failure`, so a folder that could not be created is caught by the
        // is_directory test.
        options.replayDir = std::filesystem::absolute(options.replayDir, failure).string();
        if (failure || !std::filesystem::is_directory(options.replayDir)) {
            std::fprintf(stderr, "dungeon-sim: cannot write replays into '%s'\n",
                         engine::printableText(options.replayDir).c_str());
            return 2;
        }
    }
    if (chdir(options.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "dungeon-sim: cannot enter the data folder '%s'\n",
                     engine::printableText(options.dataDir).c_str());
        return 2;
    }
    // Follows the chdir because the monsters load from the working directory.
    if (Simulator::loadableMonsters() == 0) {
        std::fprintf(stderr,
                     "dungeon-sim: no monster loads from '%s' (it needs monsters/ and sprites/)\n",
                     engine::printableText(options.dataDir).c_str());
        return 2;
    }

    Simulator simulator(options);
    ProgressBar progress(stderr);
    const auto started = std::chrono::steady_clock::now();
    // Ctrl-C ends the run after the walk in play; the summary covers the walks played so far.
    std::signal(SIGINT, onInterrupt);
    const Summary summary = simulator.run(
        [&progress](long done, long total) { progress.update(done, total); }, &interrupted);
    // Once the run is over Ctrl-C ends the program at once again, even while the summary is being
    // written.
    std::signal(SIGINT, SIG_DFL);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Progress goes to stderr and the summary to stdout, so a redirected summary holds no trace of
    // the bar.
    progress.finish();

    const SummaryReport report(options, summary, seconds);
    const std::string text = options.json ? report.json() : report.table();
    std::fputs(text.c_str(), stdout);
    // Output is buffered, so a full disk may show only at the flush; ferror also catches an
    // earlier failed write.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "dungeon-sim: cannot write the summary: %s\n", std::strerror(errno));
        return 1;
    }
    // Tested after the summary is out, so a failed replay file costs the exit status but not the
    // results.
    if (!simulator.getReplayError().empty()) {
        std::fprintf(stderr, "dungeon-sim: %s\n", simulator.getReplayError().c_str());
        return 1;
    }
    // Follows the shell's convention for a signal: with SIGINT as 2, an interrupted run exits with
    // 130.
    return interrupted != 0 ? 128 + SIGINT : 0;
}
