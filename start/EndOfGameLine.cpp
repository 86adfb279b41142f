/*
 * Composes the closing line of a game and prints it from an exit handler. printAtExit keeps the
 * seed and registers printNow, which at exit gathers the log's path, errors and replay command,
 * takes the game's end from StateLine and hands them to of. The wording in of depends on its
 * arguments and constants alone, without asking a manager.
 */
#include "start/EndOfGameLine.h"

#include "creatures/PartyManager.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/PrintableText.h"
#include "engine/input/InputManager.h"
#include "record/StateLine.h"
#include "start/GameStartup.h"
#include "start/StandingLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// An exit handler takes no arguments, so the seed waits here for printNow.
unsigned seedToSay = 0;

} // namespace

std::string EndOfGameLine::of(const GameEnd& end, unsigned seed, const Log& log) {
    const char* opening = "You left the game";
    if (end.how == GameEnd::How::Won) {
        opening = "You won";
    } else if (end.how == GameEnd::How::Lost) {
        opening = "The party fell";
    }
    std::string line = std::string(opening) + " at step " + std::to_string(end.party.step) +
                       " of " + std::to_string(GameStartup::WALK_LENGTH) + " with " +
                       std::to_string(end.party.gold) + " gold. Health:";
    // Only the first member follows a bare space; the rest follow a comma, as in "Health: A 10, B
    // 0".
    const char* separator = " ";
    for (size_t i = 0; i < FOUNDERS.size(); ++i) {
        line +=
            separator + std::string(FOUNDERS[i].name) + " " + std::to_string(end.party.health[i]);
        separator = ", ";
    }
    line += ". Seed " + std::to_string(seed) + ".";
    // A log that never opened is reported ahead of a write error; an empty path without an error
    // reads "none was started".
    if (!log.openError.empty() || log.path.empty()) {
        line += " It was played without a log (" +
                engine::printableText(log.openError.empty() ? "none was started" : log.openError) +
                "), so it cannot be watched again.";
    } else if (!log.writeError.empty()) {
        line += " Its log could not be written whole (" + engine::printableText(log.writeError) +
                "), so it cannot be watched again.";
    } else {
        line += " Watch it again: " + log.replay.forLog("--watch", log.path) +
                "; share it as a link: " + log.replay.forLog("--code", log.path);
    }
    return line;
}

void EndOfGameLine::printAtExit(unsigned seed) {
    // A later call replaces the seed, while the handler stays registered once, so the line is not
    // printed twice.
    seedToSay = seed;
    // The managers the line reads are made now, so that they outlive the exit handler.
    engine::LogManager::getInstance();
    engine::InputManager::getInstance();
    engine::GameManager::getInstance();
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Exit handlers run in reverse order of registration, so those the game registers after
        // this one finish before the line appears.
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
    // After an open error the path stays empty, which also suppresses the standing further down.
    if (log.openError.empty()) {
        std::error_code error;
        const std::filesystem::path path =
            std::filesystem::absolute(logManager.getLogFileName(), error);
        // Start-up may have changed the working directory, so a relative name could miss the log
        // from the player's shell. Normalizing is purely textual: "/a/./b/../x.log" becomes
        // "/a/x.log". If no absolute path can be formed, the name is used as it is.
        log.path = error ? logManager.getLogFileName() : path.lexically_normal().string();
        log.replay = ReplayCommand::ofThisGame();
    }
    if (StateLine::getEnd()) {
        std::printf("%s\n", of(*StateLine::getEnd(), seedToSay, log).c_str());
        // Only a whole log counts among the kept games.
        const std::string standing = log.path.empty() || !log.writeError.empty()
                                         ? std::string()
                                         : StandingLine::ofLogsBeside(log.path);
        if (!standing.empty()) {
            std::printf("%s\n", engine::printableText(standing).c_str());
        }
        std::fflush(stdout);
    }
}
