/*
 * Turns a log file, a log's text or a game's code into the seed, keys and lines that a replay
 * works from, and refuses what does not fit together. read and readCode both end in parse, the one
 * with the file's text, the other with a log text built from the code, so the same checks hold for
 * both. parse clears the earlier results and gives the whole lines to readLine in order; readLine
 * judges each by the end state and last key that the lines before it left behind.
 */
#include "tools/replay/ReplayLog.h"

#include "engine/core/ReplayLines.h"
#include "engine/input/InputManager.h"
#include "record/GameCode.h"
#include "record/StateLineFormat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::ReplayLines;

namespace {

// Makes a piece of a log fit for a one-line message: control bytes become '?', so none of them
// reaches the terminal, and text over 40 bytes is cut and marked with "...".
std::string shown(std::string_view text) {
    constexpr size_t LONGEST = 40;
    std::string out;
    for (char ch : text.substr(0, LONGEST)) {
        const auto byte = static_cast<unsigned char>(ch);
        out += byte < 0x20 || byte == 0x7f ? '?' : ch;
    }
    return text.size() > LONGEST ? out + "..." : out;
}

} // namespace

bool ReplayLog::read(const std::string& path, std::string& error) {
    source = path;
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the
    // check below could refuse it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The open descriptor is checked, not the path, so the file that was checked is the one that
    // is read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = path + " is not a regular file";
        return false;
    }
    if (info.st_size > MAX_FILE_BYTES) {
        close(fd);
        error = path + " is too large for a log of this game (" + std::to_string(info.st_size) +
                " bytes)";
        return false;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        // The file may have grown since its size was taken, so the limit is kept here as well: the
        // block that would pass it is dropped and the reading ends.
        if (got == 0 || static_cast<long>(text.size()) + got > MAX_FILE_BYTES) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Every field that a log fills is reset first, so one object can read several logs in turn.
// `source` is left to the callers. After a failure the fields hold what was read up to the refused
// line.
bool ReplayLog::parse(std::string_view text, std::string& error) {
    seed = 0;
    rules.reset();
    keysOnly = false;
    leftAtFrame = -1;
    keys.clear();
    lines.clear();
    ending = Ending::Unsaid;
    endingLine.clear();
    endState = EndState::None;
    endScreenLeft = false;
    keysInFrame = 0;
    loggedFrames = -1;
    if (text.empty()) {
        error = "empty, not a log of this game";
        return false;
    }
    cutMidLine = text.back() != '\n';
    if (cutMidLine) {
        // A log cut short (a full disk) is read to its last whole line.
        const size_t lastEnd = text.rfind('\n');
        // Of the text "a\nb" only "a\n" is kept; a text with no newline at all has no whole line
        // to read.
        if (lastEnd == std::string_view::npos) {
            error = "truncated: its first line has no end";
            return false;
        }
        text = text.substr(0, lastEnd + 1);
    }
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        // The newline is always found, since the text ends with one by now.
        const size_t end = text.find('\n', start);
        ++number;
        if (!readLine(text.substr(start, end - start), number, error)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// A count that cannot be read or is over MAX_FRAME is passed over without refusing the log, and
// loggedFrames keeps its value.
void ReplayLog::noteFrameCount(std::string_view line) {
    long long count = 0;
    if (ReplayLines::readFrameCount(line, count) && count <= ReplayLines::MAX_FRAME) {
        loggedFrames = static_cast<long>(count);
    }
}

// Takes one line without its newline. The seed, timing, rules and ending lines return early and so
// never enter `lines`; whatever reaches the bottom is a line the replay has to write again.
bool ReplayLog::readLine(std::string_view line, size_t number, std::string& error) {
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.size() > MAX_LINE_BYTES) {
        error = where + "longer than any line of this game";
        return false;
    }
    if (line.find('\0') != std::string_view::npos) {
        error = where + "holds a NUL byte";
        return false;
    }
    if (number == 1) {
        const std::string_view prefix = ReplayLines::SEED_PREFIX;
        if (line.substr(0, prefix.size()) != prefix) {
            error = "not a log of this game: it does not start with \"Random seed\"";
            return false;
        }
        if (!ReplayLines::readSeed(line, seed)) {
            error = "the seed '" + shown(line.substr(prefix.size())) +
                    "' is not a number from 0 to 4294967295";
            return false;
        }
        return true;
    }
    // Timing lines are taken out before the check for the game's end, so they may also stand after
    // it.
    if (ReplayLines::isTimingLine(line)) {
        noteFrameCount(line);
        return true;
    }
    RulesLine rulesRead;
    // A second line that does not parse as a rules line is no error here: it goes on through the
    // checks below like any other.
    if (number == 2 && RulesLine::parse(line, rulesRead)) {
        error = rulesRead.refusal();
        rules = rulesRead;
        return error.empty();
    }
    const bool endingLineHere = ReplayLines::isEndingLine(line);
    const bool keyLine = ReplayLines::isKeyLine(line);
    // After "State end lost", a key line with another key than the space bar passes, then the one
    // with the space bar sets endScreenLeft, and from there even an ending line is refused.
    const bool afterTheEnd = ending != Ending::Unsaid || endScreenLeft ||
                             (endState == EndState::Quit && !endingLineHere) ||
                             (endState == EndState::EndScreen && !endingLineHere && !keyLine);
    if (afterTheEnd) {
        error = where + "'" + shown(line) + "' after the game had ended";
        return false;
    }
    if (endingLineHere) {
        // An ending line other than the shutdown line counts as a signal, and a signal needs no
        // state line before it.
        ending = line == ReplayLines::SHUTDOWN_LINE ? Ending::Quit : Ending::Signal;
        endingLine = line;
        if (ending == Ending::Quit && endState == EndState::None) {
            error = where + "'Game shutting down' without the game's last state line before it";
            return false;
        }
        return true;
    }
    // There is no return here: the end line is itself one of the lines to check, so it must reach
    // `lines`.
    if (StateLineFormat::isEnd(line)) {
        endState = StateLineFormat::isQuit(line) ? EndState::Quit : EndState::EndScreen;
    }
    if (keyLine) {
        // Read as long long and held against their limits below before they are narrowed to int
        // and long.
        long long code = 0;
        long long frame = 0;
        if (!ReplayLines::readKey(line, code, frame)) {
            error = where + "'" + shown(line) + "' is not a key line";
            return false;
        }
        if (code > ReplayLines::KEY_CODE_MAX) {
            error = where + "key code " + std::to_string(code) + " is out of range";
            return false;
        }
        if (frame > ReplayLines::MAX_FRAME) {
            error = where + "frame " + std::to_string(frame) + " is out of range";
            return false;
        }
        // Equal frames are allowed, as several keys can fall in one frame.
        if (!keys.empty() && frame < keys.back().frame) {
            error = where + "frames go backwards (" + std::to_string(frame) + " after " +
                    std::to_string(keys.back().frame) + ")";
            return false;
        }
        // Keys at frames 7, 7 and 9 give the counts 1, 2 and 1. Comparing with the last key is
        // enough because frames never go backwards.
        keysInFrame = !keys.empty() && frame == keys.back().frame ? keysInFrame + 1 : 1;
        if (keysInFrame > engine::InputManager::KEYS_PER_FRAME) {
            // The game takes no more in one frame: the rest would wait for a frame gone by.
            error = where + std::to_string(keysInFrame) + " keys at frame " +
                    std::to_string(frame) + ", more than the " +
                    std::to_string(engine::InputManager::KEYS_PER_FRAME) +
                    " the game takes in one frame";
            return false;
        }
        keys.push_back({static_cast<long>(frame), static_cast<int>(code)});
        // The end screen's space bar ends the process: its key line is the game's last.
        endScreenLeft = endState == EndState::EndScreen && code == ' ';
    }
    lines.emplace_back(line);
    return true;
}

// Decodes the code, checks its rules, then writes it out as a log for parse. That text holds a
// seed line and key lines but no state line, so holdsTheEnd() is false for a code.
bool ReplayLog::readCode(std::string_view text, std::string& error) {
    const std::string_view codeText = GameCode::fromLink(text);
    const std::string name = "the code '" + GameCode::shown(codeText) + "'";
    GameCode code;
    if (!code.decode(codeText, error)) {
        error = name + " " + error;
        return false;
    }
    const std::string refused = RulesLine::refusalOfRules(code.rules);
    if (!refused.empty()) {
        error = name + " was " + refused;
        return false;
    }
    std::string log = ReplayLines::seedLine(code.seed) + "\n";
    for (const GameCode::Key& key : code.keys) {
        log += ReplayLines::keyLine(key.code, key.frame) + "\n";
    }
    if (!parse(log, error)) {
        error = name + ": " + error;
        return false;
    }
    // These fields are set only after parse, which clears the rules, keysOnly and leftAtFrame. Set
    // earlier, they would be lost and the code would be taken for an ordinary log.
    source = name;
    // Only the monsters are carried over; the code's rules were already accepted above.
    RulesLine codeRules;
    codeRules.monsters = code.monsters;
    rules = codeRules;
    keysOnly = true;
    leftAtFrame = code.leftAtFrame;
    return true;
}
