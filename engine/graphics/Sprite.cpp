/*
 * Stores a picture whose rows the constructor brings to exactly the given width, padding short
 * ones and cutting long ones, so drawing code can rely on one row length.
 */
#include "engine/graphics/Sprite.h"

namespace engine {

Sprite::Sprite(std::string label, int width, std::vector<std::string> rows)
    : label(std::move(label)), width(width), rows(std::move(rows)) {
    for (std::string& row : this->rows) {
        row.resize(static_cast<size_t>(width), ' ');
    }
}

const std::string& Sprite::getRow(int row) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    if (row < 0 || row >= getHeight()) {
        return none;
    }
    return rows[static_cast<size_t>(row)];
}

} // namespace engine
