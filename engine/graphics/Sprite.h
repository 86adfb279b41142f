#pragma once

#include <string>
#include <vector>

namespace engine {

// A picture of text rows, all padded to the same width. A space is transparent.
class Sprite {
public:
    Sprite(std::string label, int width, std::vector<std::string> rows);

    const std::string& getLabel() const { return label; }
    int getWidth() const { return width; }
    int getHeight() const { return static_cast<int>(rows.size()); }
    // Empty for a row outside the picture.
    const std::string& getRow(int row) const;

private:
    std::string label;
    int width;
    std::vector<std::string> rows;
};

} // namespace engine
