#include "engine/graphics/Canvas.h"

namespace engine {

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    cells.assign(static_cast<size_t>(width * height), Cell{});
}

void Canvas::clear() { std::fill(cells.begin(), cells.end(), Cell{}); }

void Canvas::set(int x, int y, char ch, int color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    cells[static_cast<size_t>(y * width + x)] = Cell{ch, static_cast<signed char>(color)};
}

std::string Canvas::rowText(int y) const {
    if (y < 0 || y >= height) {
        return {};
    }
    std::string row;
    row.reserve(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        row.push_back(at(x, y).ch);
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

} // namespace engine
