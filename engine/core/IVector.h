#pragma once

namespace engine {

// A pair of integer screen cells. Negative coordinates count from the far edge of the screen.
class IVector {
public:
    IVector() = default;
    IVector(int x, int y) : x(x), y(y) {}

    int getX() const { return x; }
    int getY() const { return y; }
    void setX(int value) { x = value; }
    void setY(int value) { y = value; }
    void setXY(int newX, int newY) {
        x = newX;
        y = newY;
    }

    IVector operator+(const IVector& other) const { return {x + other.x, y + other.y}; }
    bool operator==(const IVector& other) const = default;

private:
    int x = 0;
    int y = 0;
};

} // namespace engine
