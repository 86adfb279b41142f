#pragma once

namespace engine::page {

// The calls between the engine's browser backend and the page's script, the one place that
// names them. The page's script (engine/web/bridge.js) provides Module.page with the other side: a
// screen of rows, the key queue, the live region and the window's size in character cells.

// The screen has `rows` rows from now on (the grid's, fewer when folded, one for the size line).
void setRowCount(int rows);
// Row `y` becomes `width` cells: their bytes and their engine colours (0-7).
void setRow(int y, const char* chars, const signed char* colors, int width);
// The polite live region says `text` (lines separated by newlines).
void speak(const char* text);

// The window, in character cells of the screen's font.
int windowColumns();
int windowRows();

// The next key the page queued (Keyboard codes, resizes included), or Keyboard::NO_KEY.
int takeKey();
bool hasKey();
// Gives control back to the browser until a key comes or `milliseconds` pass; true when a
// key came first. The page does no work meanwhile: one timer and one key listener.
bool waitForKey(double milliseconds);

} // namespace engine::page
