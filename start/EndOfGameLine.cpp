/*
 * Turns the last state line of a finished game into a sentence for the player, printed by an exit
 * handler. printAtExit stores the seed and registers the handler; at exit, printNow collects the
 * end line and the state of the log and passes them to of(), which does the parsing and wording.
 * An empty result from of() means there is nothing to print.
 */
#include "start/EndOfGameLine.h"

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "engine/input/InputManager.h"
#include "record/StateLine.h"
#include "record/StateLineFormat.h"
#include "start/GameStartup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// An exit handler takes no arguments, so the seed waits here until printNow runs.
unsigned seedToSay = 0;

} // namespace

std::string EndOfGameLine::of(const std::string& stateLine, unsigned seed, const Log& log) {
    std::istringstream words(stateLine);
    std::string state, end, how, stepWord, goldWord, healthWord;
    int step = 0;
    int gold = 0;
    words >> state >> end >> how >> stepWord >> step >> goldWord >> gold >> healthWord;
    // A missing word or a number that cannot be read leaves the stream failed, which rejects the
    // line before its words are compared. The first two words are rejoined with a space after
    // each, the form the prefix is compared in.
    if (!words || state + " " + end + " " != STATE_END_PREFIX || stepWord != "step" ||
        goldWord != "gold" || healthWord != "health") {
        return "";
    }
    std::string opening;
    if (how == "won") {
        opening = "You won";
    } else if (how == "lost") {
        opening = "The party fell";
    } else if (how == "quit") {
        opening = "You left the game";
    } else {
        return "";
    }
    std::string line = opening + " at step " + std::to_string(step) + " of " +
                       std::to_string(GameStartup::WALK_LENGTH) + " with " + std::to_string(gold) +
                       " gold. Health:";
    const char* separator = " ";
    for (const char* name : STATE_MEMBER_NAMES) {
        int health = 0;
        // Health values carry no names of their own here: they are matched to STATE_MEMBER_NAMES
        // by position. One value too few drops the whole sentence instead of printing part of it.
        if (!(words >> health)) {
            return "";
        }
        line += separator + std::string(name) + " " + std::to_string(health);
        separator = ", ";
    }
    line += ". Seed " + std::to_string(seed) + ".";
    // The order matters: a log that never opened is reported as such before any write error, and
    // an empty path without an error reads as "none was started".
    if (!log.openError.empty() || log.path.empty()) {
        line += " It was played without a log (" +
                engine::printableText(log.openError.empty() ? "none was started" : log.openError) +
                "), so it cannot be watched again.";
    } else if (!log.writeError.empty()) {
        line += " Its log could not be written whole (" + engine::printableText(log.writeError) +
                "), so it cannot be watched again.";
    } else {
        const std::string path = shellWord(log.path);
        line += " Watch it again: dungeon-replay --watch " + path +
                "; share it as a link: dungeon-replay --code " + path;
    }
    return line;
}

// Makes the path one word that can be pasted into a shell. Text made up only of the listed
// characters stays bare; anything else, empty text included, goes in single quotes.
std::string EndOfGameLine::shellWord(const std::string& text) {
    const std::string shown = engine::printableText(text);
    bool plain = !shown.empty();
    for (char ch : shown) {
        const bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= '0' && ch <= '9') ||
                          std::string("/._-+,:@%=").find(ch) != std::string::npos;
        plain = plain && safe;
    }
    if (plain) {
        return shown;
    }
    std::string quoted = "'";
    for (char ch : shown) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

void EndOfGameLine::printAtExit(unsigned seed) {
    seedToSay = seed;
    // The managers the line reads are made now, so that they outlive the exit handler.
    engine::LogManager::getInstance();
    engine::InputManager::getInstance();
    engine::GameManager::getInstance();
    static bool registered = false;
    // A second call only replaces the seed; registering again would print the line twice.
    if (!registered) {
        registered = true;
        std::atexit(printNow);
    }
}

void EndOfGameLine::printNow() {
    if (engine::InputManager::getInstance().hasLostInput() ||
        !engine::GameManager::getInstance().getBrokenPromise().empty()) {
        return;
    }
    const engine::LogManager& logManager = engine::LogManager::getInstance();
    Log log;
    log.openError = logManager.getError();
    log.writeError = logManager.getWriteError();
    if (log.openError.empty()) {
        std::error_code error;
        // The player's shell may be in another folder than the game, which can change its working
        // directory at start, so the printed path has to be absolute. If it cannot be worked out,
        // the name is given as the log manager has it.
        const std::filesystem::path path =
            std::filesystem::absolute(logManager.getLogFileName(), error);
        log.path = error ? logManager.getLogFileName() : path.lexically_normal().string();
    }
    const std::string line = of(StateLine::getEndLine(), seedToSay, log);
    if (!line.empty()) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}
