/*
 * Turns the lines of a stat file into numbers and text. The two keyed readers take their line
 * through readStatLine, so the stream's position is the only state they share, and a call with the
 * wrong key has still used up its line. The caller must therefore ask for the keys in file order.
 * The line-end check rewinds the stream and so belongs before or after a full pass, not between
 * two keyed reads.
 */
#include "catalogue/StatFileReader.h"

#include "engine/core/LogManager.h"

#include <climits>
#include <cstring>

namespace {

constexpr size_t MAX_LINE = 1024;
// A line that runs on longer than this ends the file: nothing sensible is that long, and a
// huge file without line ends is refused at once instead of read to its end.
constexpr size_t MAX_LINE_READ = size_t{1} << 20;

bool keyMatches(const std::string& line, const char* key) {
    return line.compare(0, std::strlen(key), key) == 0 && line.size() >= std::strlen(key);
}

bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Digits are gathered in a long long held at INT_MAX + 1, so a run of any length cannot overflow
// it. That one extra unit lets a minus sign reach INT_MIN: "-99999999999" gives INT_MIN, the same
// digits without the sign give INT_MAX.
int parseLeadingInt(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

void clearError(int* error) {
    if (error != nullptr) {
        *error = 0;
    }
}

void setError(int* error) {
    if (error != nullptr) {
        *error = 1;
    }
}

} // namespace

std::string readStatLine(std::ifstream& file) {
    std::string line;
    char ch = 0;
    size_t read = 0;
    while (file.get(ch) && ch != '\n') {
        if (++read > MAX_LINE_READ) {
            // With the fail bit set, later reads give empty lines until the stream's state is
            // cleared.
            file.setstate(std::ios::failbit);
            break;
        }
        if (line.size() < MAX_LINE) {
            line.push_back(ch);
        }
    }
    return line;
}

int readLineInt(std::ifstream& file, int* lineCounter, const char* key, int* error) {
    clearError(error);
    std::string line = readStatLine(file);
    if (!keyMatches(line, key)) {
        setError(error);
        return -1;
    }
    ++*lineCounter;
    return parseLeadingInt(line.substr(std::strlen(key)));
}

std::string readLineString(std::ifstream& file, int* lineCounter, const char* key, int* error) {
    clearError(error);
    std::string line = readStatLine(file);
    const size_t keyLength = std::strlen(key);
    if (!keyMatches(line, key)) {
        engine::LogManager::getInstance().writeLog("Looking for '%s' found '%s'", key,
                                                   line.substr(0, keyLength).c_str());
        setError(error);
        return "";
    }
    ++*lineCounter;
    // Below this length there is no second character after the key; past it, value holds at least
    // one character, which pop_back needs.
    if (line.size() <= keyLength + 1) {
        return "";
    }
    // With key "name", the line "name:Orc\r" gives "Orc\r" here and "Orc" after the last character
    // is dropped.
    std::string value = line.substr(keyLength + 1);
    value.pop_back();
    return value;
}

int firstLineWithoutCr(std::ifstream& file, int lines) {
    // An earlier read may have left the stream failed at its end, and seekg does nothing on a
    // failed stream.
    file.clear();
    file.seekg(0);
    char previous = 0;
    char ch = 0;
    for (int line = 0; line < lines && file.get(ch);) {
        if (ch == '\n') {
            if (previous != '\r') {
                return line;
            }
            ++line;
        }
        previous = ch;
    }
    return -1;
}
