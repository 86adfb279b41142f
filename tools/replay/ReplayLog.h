#pragma once

#include "record/RulesLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A game's log read back for a replay (the replay lines are described in
// engine/core/ReplayLines.h). Everything the game wrote is kept in order as the lines a replay
// must write again, except the timing lines ("First frame shown ...", "Frames: ...") and the
// line that says how the process ended ("Game shutting down", "Stopped by signal ...").
//
// A log that goes on where the game could not is refused: anything after the end screen's
// space bar or after the process's ending line, anything but keys after "State end won" or
// "State end lost", anything but "Game shutting down" after "State end quit", and a "Game
// shutting down" without the game's last state line before it. So are more keys at one frame
// than the game takes in a frame (InputManager::KEYS_PER_FRAME): only a hand makes those.
//
// The rules line (record/RulesLine.h) may follow the seed line; a log of other rules or of
// another log format is refused. A log without it is of the format before it.
//
// A game's code (record/GameCode.h) is read as the log of its keys alone: a replay then checks
// that each key is taken in its frame, and ends the game where the code says it ended.
class ReplayLog {
public:
    struct Key {
        long frame = 0;
        int code = 0;
    };
    enum class Ending {
        Unsaid, // the log just stops: an end screen's space bar, or the process was killed
        Quit,   // "Game shutting down": q or Esc
        Signal, // "Stopped by signal ..."
    };

    // Larger files are refused before they are read.
    static constexpr long MAX_FILE_BYTES = 64L * 1024 * 1024;
    static constexpr size_t MAX_LINE_BYTES = 64 * 1024;

    // False, with `error` set to one sentence, when the text is not a whole log of this game.
    bool parse(std::string_view text, std::string& error);
    // The same for a file; a missing, unreadable or oversized file is an error too.
    bool read(const std::string& path, std::string& error);
    // A game's code, or a whole link; false, with `error` one sentence naming the code.
    bool readCode(std::string_view text, std::string& error);

    // What the messages call it: the log's path, or "the code '...'".
    const std::string& getSource() const { return source; }
    // The rules line, when the log has one (a code always has its rules and monsters).
    const std::optional<RulesLine>& getRules() const { return rules; }
    // A code: only its key lines are to be checked.
    bool holdsKeysOnly() const { return keysOnly; }
    // From a code: the frame the player left the game in, or -1 (an end screen ended it).
    long getLeftAtFrame() const { return leftAtFrame; }

    unsigned getSeed() const { return seed; }
    const std::vector<Key>& getKeys() const { return keys; }
    // The lines to check, in order; the key lines among them.
    const std::vector<std::string>& getLines() const { return lines; }
    Ending getEnding() const { return ending; }
    // True when the log holds the game's last state line ("State end ..."): a whole game.
    bool holdsTheEnd() const { return endState != EndState::None; }
    const std::string& getEndingLine() const { return endingLine; }
    // The frames the game counted when it shut down ("Frames: N, ..."); -1 when not logged.
    long getLoggedFrames() const { return loggedFrames; }
    // True when the text stopped in the middle of a line: its whole lines are the log.
    bool isCutMidLine() const { return cutMidLine; }

private:
    bool readLine(std::string_view line, size_t number, std::string& error);
    void noteFrameCount(std::string_view line);

    enum class EndState { None, EndScreen, Quit };

    std::string source;
    unsigned seed = 0;
    std::optional<RulesLine> rules;
    bool keysOnly = false;
    long leftAtFrame = -1;
    EndState endState = EndState::None;
    bool endScreenLeft = false;
    // How many keys the log holds so far at the frame of its last key.
    int keysInFrame = 0;
    bool cutMidLine = false;
    long loggedFrames = -1;
    std::vector<Key> keys;
    std::vector<std::string> lines;
    Ending ending = Ending::Unsaid;
    std::string endingLine;
};
