/*
 * Passes the calls of the page namespace to JavaScript bodies, which call the matching methods of
 * Module.page. Only numbers cross over, so text and rows go as addresses in the WebAssembly
 * memory.
 */
#include "engine/web/PageBridge.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, engine_page_set_row_count, (int rows), {
    Module.page.setRowCount(rows);
});
// Both arrays are views of the program's memory, not copies: setRow on the page has to use or copy
// them before it returns, since the caller may free its buffers then.
EM_JS(void, engine_page_set_row, (int y, const char* chars, const signed char* colors, int width), {
    Module.page.setRow(y, HEAPU8.subarray(chars, chars + width),
                       HEAP8.subarray(colors, colors + width));
});
EM_JS(void, engine_page_speak, (const char* text), {
    Module.page.speak(UTF8ToString(text));
});
EM_JS(int, engine_page_window_columns, (), {
    return Module.page.windowColumns();
});
EM_JS(int, engine_page_window_rows, (), {
    return Module.page.windowRows();
});
EM_JS(int, engine_page_take_key, (), {
    return Module.page.takeKey();
});
EM_JS(int, engine_page_has_key, (), {
    return Module.page.hasKey() ? 1 : 0;
});
// Needs a build with Asyncify or JSPI, as the await suspends the C++ stack until the promise
// settles.
EM_ASYNC_JS(int, engine_page_wait_for_key, (double milliseconds), {
    return (await Module.page.waitForKey(milliseconds)) ? 1 : 0;
});
// clang-format on

namespace engine::page {

void setRowCount(int rows) {
    engine_page_set_row_count(rows);
}

void setRow(int y, const char* chars, const signed char* colors, int width) {
    engine_page_set_row(y, chars, colors, width);
}

void speak(const char* text) {
    engine_page_speak(text);
}

int windowColumns() {
    return engine_page_window_columns();
}

int windowRows() {
    return engine_page_window_rows();
}

int takeKey() {
    return engine_page_take_key();
}

bool hasKey() {
    return engine_page_has_key() != 0;
}

bool waitForKey(double milliseconds) {
    return engine_page_wait_for_key(milliseconds) != 0;
}

} // namespace engine::page
