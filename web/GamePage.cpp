/*
 * Carries calls between the C++ game and the JavaScript page it runs in. The EM_JS functions have
 * JavaScript bodies that hand their arguments to Module.page, so the page must have set that
 * object up before the first call; the GamePage methods turn C++ values into the plain numbers and
 * pointers those bodies can take. Pointers arrive as byte addresses in the program's memory, and
 * the bodies copy what they point to before returning.
 */
#include "web/GamePage.h"

#include "creatures/PartyManager.h"
#include "record/StateLineFormat.h"
#include "scenes/ScreenLayout.h"
#include "start/GameStartup.h"

#include <emscripten/emscripten.h>

#include <array>

// clang-format off
EM_JS(double, dungeon_page_seed, (), {
    return Module.page.seed();
});
// `party`: the members' names, `members` of them.
EM_JS(void, dungeon_page_started, (double seed, int walkLength, const char* const* party,
                                   int members, int columns, int rows), {
    Module.page.started(seed, {
        walkLength,
        party: Array.from(HEAPU32.subarray(party >> 2, (party >> 2) + members), name => UTF8ToString(name)),
        columns,
        rows,
    });
});
// UTF8ToString makes a JavaScript string at once, so the C++ buffer need only live for the call.
// It stops at the first NUL.
EM_JS(void, dungeon_page_log_line, (const char* line), {
    Module.page.logLine(UTF8ToString(line));
});
EM_JS(void, dungeon_page_keys, (const char* keys), {
    Module.page.offerKeys(UTF8ToString(keys));
});
EM_JS(void, dungeon_page_readable, (const char* text), {
    Module.page.readable(UTF8ToString(text));
});
// `how` is empty when the game has no end to tell; `health` has one number a member.
EM_JS(void, dungeon_page_ended, (int status, const char* why, const char* how, int step, int gold,
                                 const int* health, int members), {
    const end = how === 0 ? null : {
        how: UTF8ToString(how),
        step,
        gold,
        health: Array.from(HEAP32.subarray(health >> 2, (health >> 2) + members)),
    };
    Module.page.ended(status, UTF8ToString(why), end);
});
// clang-format on

unsigned GamePage::askedSeed() {
    // The page must give a number from 0 to 4294967295: a fraction is cut off, and converting a
    // value outside that range is undefined.
    return static_cast<unsigned>(dungeon_page_seed());
}

void GamePage::started(unsigned seed) {
    // The names are literals: their bytes end in a NUL.
    std::array<const char*, FOUNDERS.size()> party;
    for (size_t i = 0; i < FOUNDERS.size(); ++i) {
        party[i] = FOUNDERS[i].name.data();
    }
    // A double holds any 32-bit seed exactly, so the page can show it and give it back unchanged.
    dungeon_page_started(seed, GameStartup::WALK_LENGTH, party.data(),
                         static_cast<int>(party.size()), ScreenLayout::COLUMNS, ScreenLayout::ROWS);
}

void GamePage::logLine(const std::string& line) {
    dungeon_page_log_line(line.c_str());
}

void GamePage::offerKeys(const std::string& keys) {
    dungeon_page_keys(keys.c_str());
}

void GamePage::readable(const std::string& text) {
    dungeon_page_readable(text.c_str());
}

void GamePage::ended(int status, const std::string& why, const std::optional<GameEnd>& end) {
    // The null `how` alone tells the page there is no end; the zeros after it are not read.
    if (!end) {
        dungeon_page_ended(status, why.c_str(), nullptr, 0, 0, nullptr, 0);
        return;
    }
    // The word is a literal: its bytes end in a NUL.
    dungeon_page_ended(status, why.c_str(), StateLineFormat::howWord(end->how).data(),
                       end->party.step, end->party.gold, end->party.health.data(),
                       static_cast<int>(end->party.health.size()));
}
