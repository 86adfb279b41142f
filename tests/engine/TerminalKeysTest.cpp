// The real terminal backend in a pseudo-terminal: bytes a terminal sends go in at the
// master side, and a child process that opened CursesDisplay and TerminalKeyboard on the
// slave side reports the keys it decodes.
#include "engine/input/Keyboard.h"
#include "engine/terminal/CursesDisplay.h"
#include "engine/terminal/KeyDecoder.h"
#include "engine/terminal/TerminalKeyboard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <term.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// One value with three uses: the keyboard's "no key", a timeout in nextKey, and the mark of a
// sequence that must yield no key.
constexpr int NOTHING = Keyboard::NO_KEY;
// Sent after each case: every key decoded before it belongs to the case.
constexpr char MARKER = '\x01';

// One child process reading keys in a pseudo-terminal of the given type.
class KeysInTerminal {
public:
    // The child's decoded keys come back as whole ints over a pipe, apart from the terminal, whose
    // master side carries typed bytes one way and drawing the other. If the pipe or the fork
    // fails, ready stays false and the tests stop at isReady.
    KeysInTerminal(const std::string& term, const char* escapeDelay) {
        int keys[2];
        if (pipe(keys) != 0) {
            return;
        }
        // Text still buffered here would be copied into the child and could be written a second
        // time when the child flushes stdout.
        std::fflush(stdout);
        // Rows come before columns here, so this matches the display of 80 by 24 that the child
        // opens.
        winsize size{24, 80, 0, 0};
        child = forkpty(&master, nullptr, nullptr, &size);
        // forkpty returns 0 in the child. runChild never returns, so everything below this block
        // runs in the parent alone.
        if (child == 0) {
            ::close(keys[0]);
            runChild(term, escapeDelay, keys[1]);
        }
        ::close(keys[1]);
        // The parent has closed its copy of the write end, so the child's exit shows up here as a
        // hang-up and a wait for a key ends early.
        keysIn = keys[0];
        // A child that cannot open the display exits without writing, which ends the pipe: nextKey
        // then returns NOTHING at once instead of using up the 5 s.
        ready = child > 0 && nextKey(5s) == READY;
    }

    // The master is closed before the wait because the child loops until its input ends; waiting
    // first would block for good. After hangUp both are -1 and are skipped.
    ~KeysInTerminal() {
        if (master >= 0) {
            ::close(master);
        }
        if (child > 0) {
            waitpid(child, nullptr, 0);
        }
        if (keysIn >= 0) {
            ::close(keysIn);
        }
    }

    bool isReady() const { return ready; }

    // A failed ASSERT leaves this function and not the calling test, which goes on to its own
    // checks.
    void send(const std::string& bytes) {
        ssize_t written = write(master, bytes.data(), bytes.size());
        ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
    }

    // The first byte, a pause, then the rest: a key split over a slow link.
    void sendSplit(const std::string& bytes, std::chrono::milliseconds gap) {
        // In the multi-byte cases this byte is Esc, so the gap set against the child's escape
        // delay decides whether the rest still belongs to it.
        send(bytes.substr(0, 1));
        std::this_thread::sleep_for(gap);
        send(bytes.substr(1));
    }

    // The keys decoded up to the marker.
    std::vector<int> keysBeforeMarker() {
        // The marker takes the same way as the case's bytes, so it is decoded after them and no
        // fixed pause is needed to know that a case is over.
        send(std::string(1, MARKER));
        std::vector<int> keys;
        // The 3 s start again after each key. If the marker does not arrive, the keys gathered so
        // far are returned.
        for (int key = nextKey(3s); key != MARKER && key != NOTHING; key = nextKey(3s)) {
            keys.push_back(key);
        }
        return keys;
    }

    // The next key the child reports, or NOTHING after the timeout.
    int nextKey(std::chrono::milliseconds timeout) {
        // The steady clock keeps the timeout right when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Both ends are watched together: a child blocked on writing to a full terminal could
            // not report a key, and the parent would wait in vain.
            pollfd watched[2] = {{keysIn, POLLIN, 0}, {master, POLLIN, 0}};
            // A slice of 20 ms with nothing to read, or a poll broken off by a signal, goes back
            // to the deadline check.
            if (poll(watched, 2, 20) <= 0) {
                continue;
            }
            if ((watched[1].revents & POLLIN) != 0) {
                char screen[4096];
                // What the child draws is of no interest; it must not fill the terminal.
                if (read(master, screen, sizeof screen) <= 0) {
                    watched[1].fd = -1;
                }
            }
            if ((watched[0].revents & (POLLIN | POLLHUP)) != 0) {
                int key = NOTHING;
                // Keys written before the child's exit are still read one by one. After the last
                // one read returns 0, which is not a whole int and becomes NOTHING.
                return read(keysIn, &key, sizeof key) == sizeof key ? key : NOTHING;
            }
        }
        return NOTHING;
    }

    // Closes the terminal; the child's exit status.
    int hangUp() {
        ::close(master);
        // Together with the reset of child below, this stops the destructor from closing or
        // waiting a second time.
        master = -1;
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        return status;
    }

    // It travels through the same pipe as the keys, so it has to differ from each key code and
    // from NOTHING.
    static constexpr int READY = -100;

private:
    // This runs in a forked copy of the test program. It leaves through _exit, because returning
    // would run the rest of the tests a second time in the child.
    [[noreturn]] static void runChild(const std::string& term, const char* escapeDelay,
                                      int keysOut) {
        // The environment is set before the display and the keyboard exist, since curses picks the
        // terminal description by TERM when it starts.
        setenv("TERM", term.c_str(), 1);
        if (escapeDelay != nullptr) {
            setenv("ESCDELAY", escapeDelay, 1);
        } else {
            // Otherwise a value from the environment of whoever runs the tests would replace the
            // built-in delay.
            unsetenv("ESCDELAY");
        }
        CursesDisplay display(80, 24);
        if (display.open() != 0) {
            _exit(2);
        }
        TerminalKeyboard keyboard;
        // READY goes out after display and keyboard are set up, so the parent types nothing while
        // the terminal is still in its ordinary line mode.
        int key = READY;
        [[maybe_unused]] ssize_t written = write(keysOut, &key, sizeof key);
        for (;;) {
            key = keyboard.readKey();
            // Neither value is a typed key, so neither is reported. The wait is at most 2 ms
            // because a lone Esc becomes due by time alone, without a new byte to wake the poll.
            if (key == Keyboard::NO_KEY || key == Keyboard::RESIZE) {
                pollfd input{STDIN_FILENO, POLLIN, 0};
                poll(&input, 1, 2);
                continue;
            }
            written = write(keysOut, &key, sizeof key);
            if (key == Keyboard::END_OF_INPUT) {
                // A closed terminal may show as a plain end or as a read error, and both count as
                // a proper reason. rfind with position 0 tests for a prefix. Exit code 3 means the
                // end came with some other reason.
                _exit(keyboard.getError() == "end of input" ||
                              keyboard.getError().rfind("read error", 0) == 0
                          ? 0
                          : 3);
            }
        }
    }

    // 0 is a valid descriptor, so -1 stands for "not open" here and below.
    int master = -1;
    int keysIn = -1;
    pid_t child = -1;
    bool ready = false;
};

// A case yields one key at most, which is why a single int is enough.
struct KeyCase {
    std::string name;
    std::string bytes;
    int key; // NOTHING: the whole sequence is dropped
};

// What the terminal type's own description says its keys send.
std::vector<KeyCase> describedKeys(const std::string& term) {
    struct Named {
        const char* capability;
        int key;
    };
    const Named named[] = {
        {"kcuu1", Keyboard::UP},      {"kcud1", Keyboard::DOWN},   {"kcuf1", Keyboard::RIGHT},
        {"kcub1", Keyboard::LEFT},    {"khome", Keyboard::HOME},   {"kend", Keyboard::END},
        {"kich1", Keyboard::INSERT},  {"kdch1", Keyboard::DELETE}, {"kpp", Keyboard::PAGE_UP},
        {"knp", Keyboard::PAGE_DOWN},
    };
    std::vector<KeyCase> cases;
    int status = 0;
    // With a status pointer setupterm returns an error for an unknown type; with a null one it
    // would end the program. The empty list then fails the size check in the test.
    if (setupterm(term.c_str(), -1, &status) != OK) {
        return cases;
    }
    auto add = [&](const std::string& name, int key) {
        const char* value = tigetstr(const_cast<char*>(name.c_str()));
        // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a
        // string capability; neither can be sent as a key.
        if (value != nullptr && value != reinterpret_cast<char*>(-1)) {
            cases.push_back({name, value, key});
        }
    };
    for (const Named& entry : named) {
        add(entry.capability, entry.key);
    }
    for (int number = 1; number <= 12; ++number) {
        add("kf" + std::to_string(number), Keyboard::functionKey(number));
    }
    // The strings from tigetstr belong to this description. The cases hold copies in std::string,
    // so they outlive it.
    del_curterm(cur_term);
    return cases;
}

// Keys every terminal may send whatever its description says.
const std::vector<KeyCase> sharedKeys = {
    {"q", "q", 'q'},
    {"space", " ", ' '},
    {"return", "\r", '\n'},
    {"Ctrl-S (flow control is off)", "\x13", 0x13},
    {"Alt-x", "\x1bx", NOTHING},
    {"Alt-q", "\x1bq", NOTHING},
    {"Alt-1",
     "\x1b"
     "1",
     NOTHING},
    {"Alt-[", "\x1b[", NOTHING},
    {"Alt-Up (rxvt)", "\x1b\x1b[A", NOTHING},
    {"Up, normal mode", "\x1b[A", Keyboard::UP},
    {"Left, application mode", "\x1bOD", Keyboard::LEFT},
    {"Ctrl-Up", "\x1b[1;5A", Keyboard::UP},
    {"Shift-Up", "\x1b[1;2A", Keyboard::UP},
    {"Ctrl-Shift-Right", "\x1b[1;6C", Keyboard::RIGHT},
    {"Home, normal mode", "\x1b[H", Keyboard::HOME},
    {"End, application mode", "\x1bOF", Keyboard::END},
    {"Home, vt220", "\x1b[1~", Keyboard::HOME},
    {"End, vt220", "\x1b[4~", Keyboard::END},
    {"Shift-F1", "\x1b[1;2P", Keyboard::functionKey(1)},
    {"Ctrl-F5", "\x1b[15;5~", Keyboard::functionKey(5)},
    {"F1, Linux console", "\x1b[[A", Keyboard::functionKey(1)},
    {"keypad 1, application mode", "\x1bOq", '1'},
    {"keypad 4, application mode", "\x1bOt", '4'},
    {"keypad 0, application mode", "\x1bOp", '0'},
    {"keypad Enter, application mode", "\x1bOM", '\n'},
    {"keypad +, application mode", "\x1bOk", '+'},
    {"bracketed paste start", "\x1b[200~", NOTHING},
    {"focus in", "\x1b[I", NOTHING},
    {"device attributes reply", "\x1b[?1;2c", NOTHING},
    {"unknown SS3", "\x1bOZ", NOTHING},
};

// Makes a sequence readable in a failure message: the bytes of Up in normal mode become "ESC [A".
// Printed raw, the Esc would act on the tester's own terminal.
std::string shown(const std::string& bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        text += byte == 27 ? std::string("ESC ") : std::string(1, static_cast<char>(byte));
    }
    return text;
}

std::vector<int> expected(int key) {
    return key == NOTHING ? std::vector<int>{} : std::vector<int>{key};
}

// Hostile bytes straight into the decoder, on a clock of its own: each chunk is fed at its
// time, and the keys are read after each chunk and once more long after the last.
struct HostileCase {
    std::string name;
    std::vector<std::pair<int, std::string>> chunks; // (milliseconds from the start, bytes)
    // All keys of the case in order, whichever chunk they came out after.
    std::vector<int> keys;
};

// Forty nines are more than a 64-bit integer can hold, which has 19 digits at most.
std::string digits(size_t count) {
    return std::string(count, '9');
}

// The times are chosen around the test's delay of 50 ms. A rest that comes 20 ms later still
// belongs to the sequence, so of its 300 digits and "~q" just the q comes out. A digit that comes
// 2000 ms later is past the delay and counts as a key.
const std::vector<HostileCase> hostileInput = {
    {"a parameter past any int", {{0, "\x1b[999999999999999~q"}}, {'q'}},
    {"a parameter past any long", {{0, "\x1b[" + digits(40) + "~q"}}, {'q'}},
    {"a huge second parameter", {{0, "\x1b[1;99999999999999999999A"}}, {Keyboard::UP}},
    {"an over-long sequence split, its rest after a pause shorter than the delay",
     {{0, "\x1b[" + digits(40)}, {20, digits(300) + "~q"}},
     {'q'}},
    {"an over-long sequence broken off by a plain key",
     {{0, "\x1b[" + digits(60) + "\x01q"}},
     {'\x01', 'q'}},
    {"an over-long sequence that never ends; a digit typed later is a key",
     {{0, "\x1b[" + digits(60)}, {2000, "1"}},
     {'1'}},
    {"an unknown final byte", {{0, "\x1b[5;5zq"}}, {'q'}},
    {"a private sequence", {{0, "\x1b[?2004hq"}}, {'q'}},
    {"Esc pressed twice at once", {{0, "\x1b\x1b"}}, {Keyboard::ESCAPE, Keyboard::ESCAPE}},
    {"Esc pressed twice, 10 ms apart",
     {{0, "\x1b"}, {10, "\x1b"}},
     {Keyboard::ESCAPE, Keyboard::ESCAPE}},
    {"Esc three times", {{0, "\x1b\x1b\x1b"}}, std::vector<int>(3, Keyboard::ESCAPE)},
};

TEST(KeyDecoderHostileInput, OnlyWholeKeysComeOutAndGarbageTakesNothingWithIt) {
    // Time is made up from the clock's zero point, so a pause of two seconds costs nothing and the
    // load of the machine cannot change a result.
    const KeyDecoder::Clock::time_point start{};
    for (const HostileCase& hostile : hostileInput) {
        // A new decoder for each case, so bytes left by one cannot spoil the next.
        KeyDecoder decoder(50ms);
        std::vector<int> keys;
        auto readAll = [&](KeyDecoder::Clock::time_point now) {
            for (int key = decoder.next(now); key != NOTHING; key = decoder.next(now)) {
                keys.push_back(key);
            }
        };
        KeyDecoder::Clock::time_point now = start;
        for (const auto& [at, bytes] : hostile.chunks) {
            now = start + std::chrono::milliseconds(at);
            for (unsigned char byte : bytes) {
                decoder.feed(byte, now);
            }
            readAll(now);
        }
        // One second is far past the 50 ms delay, so an Esc still held back has to come out now.
        readAll(now + 1s);
        EXPECT_EQ(keys, hostile.keys) << hostile.name;
        // Without this check a case could pass while bytes were still waiting inside the decoder.
        EXPECT_EQ(decoder.size(), 0u) << hostile.name;
    }
}

// The player's ESCDELAY is taken within 0 ... 10 s, so a lone Esc always acts within 10 s of
// its byte and the wait for it is a wait, never a spin on a deadline already past.
TEST(KeyDecoderHostileInput, EscDelayIsHeldToItsRange) {
    // Text that is not a whole number gives 50, a number above 10000 gives 10000 and one below 0
    // gives 0. The long values sit at different limits: 10000000000000 ms fits a 64-bit integer
    // but not once turned into nanoseconds, and 26 nines do not fit at all.
    const std::pair<const char*, long> settings[] = {
        {nullptr, 50},
        {"", 50},
        {"abc", 50},
        {"12x", 50},
        {"0", 0},
        {"250", 250},
        {"10000", 10000},
        {"10001", 10000},
        {"9223372036854", 10000},
        {"10000000000000", 10000},
        {"99999999999999999999999999", 10000},
        {"-5", 0},
        {"-99999999999999999999999999", 0},
    };
    const char* saved = std::getenv("ESCDELAY");
    // Copied, because the setenv and unsetenv calls below may invalidate the pointer from getenv.
    const std::string savedValue = saved != nullptr ? saved : "";
    for (const auto& [setting, milliseconds] : settings) {
        const std::string name = setting != nullptr ? setting : "(unset)";
        if (setting != nullptr) {
            setenv("ESCDELAY", setting, 1);
        } else {
            unsetenv("ESCDELAY");
        }
        const auto delay = KeyDecoder::escapeDelayFromEnvironment();
        EXPECT_EQ(delay.count(), milliseconds) << name;

        KeyDecoder decoder(delay);
        const KeyDecoder::Clock::time_point pressed = KeyDecoder::Clock::now();
        decoder.feed(27, pressed);
        // Must hold before the next line reads the optional.
        ASSERT_TRUE(decoder.keyDueAt().has_value()) << name;
        // The due time is exact: with "250" it is the press plus 250 ms, and with "0" the moment
        // of the press itself. Asking next at that very moment must already give Esc.
        EXPECT_EQ(*decoder.keyDueAt(), pressed + std::chrono::milliseconds(milliseconds)) << name;
        EXPECT_EQ(decoder.next(pressed + std::chrono::milliseconds(milliseconds)), Keyboard::ESCAPE)
            << name;
    }
    // Later tests run in the same process, so the variable is put back, or removed if it was not
    // set before.
    if (saved != nullptr) {
        setenv("ESCDELAY", savedValue.c_str(), 1);
    } else {
        unsetenv("ESCDELAY");
    }
}

// The parameter is the value of TERM for the child.
class TerminalKeys : public testing::TestWithParam<std::string> {};

TEST_P(TerminalKeys, EveryKeyWholeOrSplitIsDecodedAndUnknownSequencesReachNothing) {
    // A generous delay keeps the split cases steady on a busy machine; the delay used when
    // ESCDELAY is unset has tests of its own below.
    KeysInTerminal terminal(GetParam(), "500");
    ASSERT_TRUE(terminal.isReady()) << "the child could not open the terminal";
    std::vector<KeyCase> cases = describedKeys(GetParam());
    // describedKeys asks for 22 keys, ten named and twelve function keys, so a description may
    // lack up to six of them.
    ASSERT_GE(cases.size(), 16u) << "too few keys described for " << GetParam();
    cases.insert(cases.end(), sharedKeys.begin(), sharedKeys.end());
    for (const KeyCase& key : cases) {
        terminal.send(key.bytes);
        EXPECT_EQ(terminal.keysBeforeMarker(), expected(key.key))
            << key.name << " whole: " << shown(key.bytes);
        // A single byte cannot be split. For the others the 15 ms gap is far below the child's 500
        // ms, so both parts must join to the same result as the whole.
        if (key.bytes.size() > 1) {
            terminal.sendSplit(key.bytes, 15ms);
            EXPECT_EQ(terminal.keysBeforeMarker(), expected(key.key))
                << key.name << " split: " << shown(key.bytes);
        }
    }
}

TEST_P(TerminalKeys, ALoneEscIsEscOnceNothingFollows) {
    KeysInTerminal terminal(GetParam(), nullptr);
    ASSERT_TRUE(terminal.isReady());
    terminal.send("\x1b");
    // The Esc is awaited before the marker is sent. A marker right behind it would arrive within
    // the delay, and the Esc would no longer be alone.
    EXPECT_EQ(terminal.nextKey(2s), Keyboard::ESCAPE);
    EXPECT_EQ(terminal.keysBeforeMarker(), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeys,
                         testing::Values("xterm-256color", "tmux-256color", "screen", "linux"),
                         [](const testing::TestParamInfo<std::string>& terminal) {
                             std::string name = terminal.param;
                             for (char& ch : name) {
                                 // Test names may hold letters, digits and underscores, so
                                 // "xterm-256color" becomes "xterm_256color". The cast is needed
                                 // because isalnum is undefined for negative values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(TerminalKeysDelay, ThePlayersEscDelayIsHonoured) {
    KeysInTerminal terminal("xterm-256color", "400");
    ASSERT_TRUE(terminal.isReady());
    // Slower than the delay used when ESCDELAY is unset, within the player's own.
    terminal.sendSplit("\x1b[A", 150ms);
    // The 150 ms gap lies between the 50 ms used when nothing is set and the 400 ms set here, so a
    // child that ignored the setting would report Esc before the rest came.
    EXPECT_EQ(terminal.keysBeforeMarker(), std::vector<int>{Keyboard::UP});
}

TEST(TerminalKeysDelay, UnsetTheDelayIsShortSoALateRestIsNotTakenForPartOfTheSequence) {
    KeysInTerminal terminal("xterm-256color", nullptr);
    ASSERT_TRUE(terminal.isReady());
    terminal.sendSplit("\x1bx", 300ms);
    // The x comes 300 ms after the Esc, long past 50 ms, so the two are separate keys. Sent
    // together they would be Alt-x, which yields none.
    EXPECT_EQ(terminal.keysBeforeMarker(), (std::vector<int>{Keyboard::ESCAPE, 'x'}));
}

TEST(TerminalKeysEnd, AClosedTerminalEndsTheInput) {
    KeysInTerminal terminal("xterm-256color", nullptr);
    ASSERT_TRUE(terminal.isReady());
    terminal.send("a");
    // Getting this key first shows that the child is in its reading loop when the terminal goes
    // away.
    EXPECT_EQ(terminal.nextKey(2s), 'a');
    const int status = terminal.hangUp();
    // Closing the master can also send the child a hang-up signal. Death by that signal fails
    // here; the child has to notice the end and exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the child did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "END_OF_INPUT without a reason";
}

// The child opens the terminal, waits until keys are typed without reading them, gives the
// terminal back, and reports how many bytes the shell would then read.
TEST(TerminalKeysEnd, KeysTheGameDidNotTakeAreNotLeftForTheShell) {
    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    int master = -1;
    winsize size{24, 80, 0, 0};
    std::fflush(stdout);
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        CursesDisplay display(80, 24);
        if (display.open() != 0) {
            _exit(2);
        }
        // The first int, -1, tells the parent that the display is open; the second is the count of
        // bytes. Keys typed before the first one would meet a terminal not yet set up.
        int waiting = -1;
        [[maybe_unused]] ssize_t written = write(counts[1], &waiting, sizeof waiting);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // poll sees that keys have come but takes none, so all of them are still queued when the
        // display closes.
        poll(&input, 1, 3000);
        display.close();
        // FIONREAD counts the unread bytes of the terminal. A failed call becomes -2, which cannot
        // pass for the expected 0.
        waiting = ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 ? waiting : -2;
        written = write(counts[1], &waiting, sizeof waiting);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    ::close(counts[1]);
    int report = 0;
    ASSERT_EQ(read(counts[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
    ASSERT_EQ(write(master, "12 q", 4), 4);
    char screen[4096];
    pollfd watched[2] = {{counts[0], POLLIN, 0}, {master, POLLIN, 0}};
    // Draws off what the child writes while closing, so that it cannot block on a full terminal
    // before it reports. The loop ends with the report, after 3 s of silence, or when the master
    // can no longer be read.
    while (poll(watched, 2, 3000) > 0 && (watched[0].revents & POLLIN) == 0) {
        if (read(master, screen, sizeof screen) <= 0) {
            break;
        }
    }
    // The parent's write end is closed, so if the child died without reporting, read returns 0 and
    // this fails instead of hanging.
    ASSERT_EQ(read(counts[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
    EXPECT_EQ(report, 0) << "bytes left for the shell";
    ::close(counts[0]);
    ::close(master);
    waitpid(child, nullptr, 0);
}

} // namespace
