/*
 * Turns a sprite text file into a Sprite, or into null and a message with file and line.
 * readSpriteFile checks the file's kind, then pulls lines through one local function that counts
 * them and watches their line ends, and checks header, rows and end line in that order. The first
 * fault stops the reading, and a Sprite is built only after the whole file has passed.
 */
#include "engine/graphics/SpriteFile.h"

#include "engine/graphics/Sprite.h"

#include <charconv>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace engine {

namespace {

constexpr size_t MAX_LINE = 256;
constexpr int MAX_WIDTH = 200;
constexpr int MAX_HEIGHT = 100;

enum class LineResult { Line, End, TooLong };

// Reads one line of at most MAX_LINE characters, without its line end; `crlf` tells whether
// it ended in CR LF.
LineResult readLine(std::ifstream& in, std::string& line, bool& crlf) {
    // The caller's string is reused from line to line, so it is emptied first.
    line.clear();
    crlf = false;
    char ch = 0;
    bool any = false;
    while (in.get(ch)) {
        any = true;
        if (ch == '\n') {
            break;
        }
        // One character more than MAX_LINE is let in, since it may be the CR of a full line that
        // ends in CR LF. The check at the end refuses it if it was not. Stopping here keeps memory
        // bounded even when no line end ever comes.
        if (line.size() >= MAX_LINE + 1) {
            return LineResult::TooLong;
        }
        line.push_back(ch);
    }
    // Tells the end of the file from an empty line, which has at least its LF.
    if (!any) {
        return LineResult::End;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
        crlf = true;
    }
    return line.size() > MAX_LINE ? LineResult::TooLong : LineResult::Line;
}

// The whole text must be the number: from_chars skips no spaces and takes no plus sign, and "12x"
// fails because parsing stops before the end. Four characters at most cannot overflow an int.
bool parseNumber(const std::string& text, int lo, int hi, int& value) {
    if (text.empty() || text.size() > 4) {
        return false;
    }
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi;
}

bool isPrintable(const std::string& row) {
    for (char ch : row) {
        // Bytes above 127 are refused whether char is signed (they are negative) or unsigned (they
        // exceed 126).
        if (ch < 32 || ch > 126) {
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName, const std::string& label,
                                       const SpriteLimits& limits, std::string& error) {
    int lineNumber = 0;
    // Captures by reference, so the message carries the line reached when it is called; 0 means
    // that no line was read yet.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
        return nullptr;
    };

    struct stat info {};
    // Asked before opening, because opening a pipe could block and a directory has no lines to
    // read.
    if (stat(fileName.c_str(), &info) != 0) {
        return fail("cannot open the file");
    }
    if (!S_ISREG(info.st_mode)) {
        return fail("not a regular file");
    }
    // Binary mode keeps each CR, which the check for mixed line ends needs.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return fail("cannot open the file");
    }

    std::string line;
    bool firstCrlf = false;
    bool mixedEnds = false;
    // The next line; a line ending otherwise than the first is an error. The last line may
    // have no end at all.
    auto next = [&]() {
        ++lineNumber;
        bool crlf = false;
        LineResult result = readLine(in, line, crlf);
        if (lineNumber == 1) {
            // At the end of the file the line had no LF, so there is no line end to compare. The
            // flag is only raised here; the caller reports it after the more basic faults.
            firstCrlf = crlf;
        } else if (result == LineResult::Line && !in.eof() && crlf != firstCrlf) {
            mixedEnds = true;
        }
        return result;
    };
    auto failMixed = [&]() {
        return fail(std::string("ends in ") + (firstCrlf ? "LF alone" : "CR LF") +
                    " where line 1 ends in " + (firstCrlf ? "CR LF" : "LF alone"));
    };

    LineResult result = next();
    if (result == LineResult::TooLong) {
        return fail("line too long");
    }
    if (result == LineResult::End) {
        return fail("empty file, expected 'sprite <width> <height>'");
    }
    int width = 0;
    int height = 0;
    const std::string header = "sprite ";
    // For "sprite 12 5" the gap is at 9, giving "12" and "5". A second space after "sprite" puts
    // the gap at 7 and leaves an empty width, which parseNumber refuses.
    size_t gap = line.find(' ', header.size());
    if (line.compare(0, header.size(), header) != 0 || gap == std::string::npos ||
        !parseNumber(line.substr(header.size(), gap - header.size()), 1, MAX_WIDTH, width) ||
        !parseNumber(line.substr(gap + 1), 1, MAX_HEIGHT, height)) {
        return fail("expected 'sprite <width> <height>' with width 1.." +
                    std::to_string(MAX_WIDTH) + " and height 1.." + std::to_string(MAX_HEIGHT));
    }
    // The caller's limits are applied before any row is read, so an oversized picture is never
    // held in memory.
    if (width > limits.maxWidth) {
        return fail("width " + std::to_string(width) + " is more than the " +
                    std::to_string(limits.maxWidth) + " columns a sprite may have here");
    }
    if (height > limits.maxHeight) {
        return fail("height " + std::to_string(height) + " is more than the " +
                    std::to_string(limits.maxHeight) + " rows a sprite may have here");
    }

    std::vector<std::string> rows;
    bool fullWidth = false;
    for (int row = 0; row < height; ++row) {
        result = next();
        if (result == LineResult::TooLong) {
            return fail("line too long");
        }
        if (result == LineResult::End) {
            return fail("the file ends before row " + std::to_string(row + 1) + " of " +
                        std::to_string(height));
        }
        if (mixedEnds) {
            return failMixed();
        }
        if (!isPrintable(line)) {
            return fail("a row may hold printable characters only");
        }
        if (static_cast<int>(line.size()) > width) {
            return fail("row wider than " + std::to_string(width) + " columns");
        }
        // Remembers whether some row reaches the declared width; otherwise the header claims more
        // columns than the picture uses.
        fullWidth = fullWidth || static_cast<int>(line.size()) == width;
        rows.push_back(line);
    }
    if (!fullWidth) {
        return fail("no row is " + std::to_string(width) + " columns wide");
    }

    result = next();
    // Mixed ends in the rows have already returned, so the flag can only come from this line.
    if (result == LineResult::Line && mixedEnds) {
        return failMixed();
    }
    if (result != LineResult::Line || line != "end") {
        return fail("expected 'end'");
    }
    // One readable byte is enough to fail, even a blank line after "end". That byte belongs to the
    // next line, hence the increment.
    char extra = 0;
    if (in.get(extra)) {
        ++lineNumber;
        return fail("nothing may follow 'end'");
    }
    return std::make_unique<Sprite>(label, width, std::move(rows));
}

std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName, const std::string& label,
                                       std::string& error) {
    return readSpriteFile(fileName, label, SpriteLimits{}, error);
}

} // namespace engine
