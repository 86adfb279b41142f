/*
 * Carries a game code between the page's address and the game. Before the start, setUp decodes and
 * checks the address's code and, if it passes, replaces the setup's seed, clock and keyboard with
 * the watching ones; started then gives that keyboard its pace. Log lines go to the recorded game
 * and, while watching, to the keyboard too. At the end, offer hands the page the recorded game's
 * code.
 */
#include "web/LinkedGame.h"

#include "record/RulesLine.h"
#include "scenes/KeyHint.h"
#include "start/MonsterDigest.h"
#include "start/WatchPace.h"
#include "web/WatchKeyboard.h"

#include <emscripten/emscripten.h>
#include <unistd.h>

// clang-format off
// -1 when the address holds no code.
EM_JS(int, dungeon_link_code_length, (), {
    const code = Module.link.code();
    return code === null ? -1 : lengthBytesUTF8(code);
});
EM_JS(void, dungeon_link_code_copy, (char* out, int size), {
    stringToUTF8(Module.link.code(), out, size);
});
EM_JS(void, dungeon_link_watching, (double seed), {
    Module.link.watching(seed);
});
EM_JS(void, dungeon_link_refused, (const char* why), {
    Module.link.refused(UTF8ToString(why));
});
EM_JS(void, dungeon_link_pace, (int held, int speed), {
    Module.link.pace(held !== 0, speed);
});
EM_JS(void, dungeon_link_waited, (const char* howLong), {
    Module.link.waited(UTF8ToString(howLong));
});
// An empty code, with why the game makes none.
EM_JS(void, dungeon_link_offer, (const char* code, const char* why), {
    Module.link.offer(UTF8ToString(code), UTF8ToString(why));
});
// clang-format on

namespace {

// The address's code, when it holds one.
bool addressCode(std::string& code) {
    const int length = dungeon_link_code_length();
    if (length < 0) {
        return false;
    }
    // stringToUTF8 counts the closing zero in its size, so a code of 10 bytes needs a buffer of
    // 11; the resize then drops that zero.
    code.assign(static_cast<size_t>(length) + 1, '\0');
    dungeon_link_code_copy(code.data(), length + 1);
    code.resize(static_cast<size_t>(length));
    return true;
}

void tellPace(bool held, int speed) {
    dungeon_link_pace(held ? 1 : 0, speed);
}

void tellWait(long frames) {
    dungeon_link_waited(WatchPace::describeWait(frames).c_str());
}

} // namespace

LinkedGame& LinkedGame::get() {
    static LinkedGame linked;
    return linked;
}

bool LinkedGame::setUp(GameStartup::Setup& setup) {
    std::string text;
    // Without a code the setup stays untouched, for an ordinary game; an empty code still goes to
    // decode.
    if (!addressCode(text)) {
        return true;
    }
    GameCode code;
    std::string why;
    if (!code.decode(text, why)) {
        dungeon_link_refused(("its code " + why).c_str());
        return false;
    }
    why = RulesLine::refusalOfRules(code.rules);
    // An empty reason means the rules passed. The digest reads the working directory, hence the
    // chdir, which stays in force afterwards.
    if (why.empty() && chdir(setup.dataFolder.c_str()) == 0) {
        RulesLine rules;
        rules.monsters = code.monsters;
        why = rules.refusalOfMonsters(MonsterDigest::ofWorkingDirectory());
    }
    if (!why.empty()) {
        dungeon_link_refused(("its game was " + why).c_str());
        return false;
    }
    watching = true;
    setup.seed = code.seed;
    setup.clock = &clock;
    // The setup takes ownership of the keyboard; keys only points at it. The code is moved from
    // here, so its seed is read above.
    auto keyboard = std::make_unique<WatchKeyboard>(std::move(code), clock, &tellPace, &tellWait);
    keys = keyboard.get();
    setup.keyboard = std::move(keyboard);
    dungeon_link_watching(setup.seed);
    return true;
}

void LinkedGame::started(KeyHint* hint) {
    if (watching) {
        WatchKeyboard* watched = keys;
        keys->followPace(new WatchPace([watched] { return watched->nextDue(); }, false));
        if (hint != nullptr) {
            hint->nameWatcherKeys(WatchKeyboard::KEYS_HINT);
        }
    }
}

void LinkedGame::hearLine(const std::string& line) {
    played.hearLine(line);
    if (keys != nullptr) {
        keys->hearLine(line);
    }
}

std::string LinkedGame::stopped() const {
    return keys != nullptr ? keys->getStopped() : std::string();
}

void LinkedGame::offer() {
    if (offered) {
        return;
    }
    // Set before the check below, so a second call does nothing, even after a watch that offered
    // no code.
    offered = true;
    if (!stopped().empty()) {
        return; // a watch that parted from its game offers no code of what it showed
    }
    std::string why;
    const std::string code = played.code(why);
    dungeon_link_offer(code.c_str(), why.c_str());
}
