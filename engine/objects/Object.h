#pragma once

#include "engine/core/IVector.h"
#include "engine/graphics/Color.h"

#include <limits>
#include <string>
#include <typeinfo>

namespace engine {

class Event;

inline constexpr int MAX_ALTITUDE = 4;
inline constexpr int DEFAULT_COLOR = Color::WHITE;

// A thing of the game world. Created with `true` it joins the world at once; its destructor
// always takes it out of the world again. World objects are deleted through
// WorldManager::markForDelete, never inside a handler.
class Object {
public:
    explicit Object(bool addToWorld = true);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Gives 1 when the object acted on the event, 0 otherwise.
    virtual int eventHandler(const Event* event);
    virtual void draw();

    static constexpr int NO_LIMIT = std::numeric_limits<int>::max();
    // How many of the frames that follow this one will leave what this object draws, and
    // what the others read from it, unchanged unless a key comes; NO_LIMIT when none of them
    // will. The frame loop lets those frames pass unseen on every object's word, so each
    // class gives its own (see ownPromise): an object whose class said nothing may change in
    // every frame, and costs a wake-up, never a frozen screen.
    virtual int getFramesUnchanged() const { return 0; }

    long getId() const { return id; }

    void setType(std::string newType) { type = std::move(newType); }
    const std::string& getType() const { return type; }

    // Moves the object absolutely; negative coordinates count from the far edge.
    virtual void setPosition(IVector newPosition) { position = newPosition; }
    IVector getPosition() const { return position; }

    // Colours 0-7: black, red, green, yellow, blue, magenta, cyan, white.
    void setColor(int newColor) { color = newColor; }
    int getColor() const { return color; }

    // 0 (drawn first) to MAX_ALTITUDE (drawn last); other values are refused with -1.
    int setAltitude(int newAltitude);
    int getAltitude() const { return altitude; }

    void setSolidness(int newSolidness) { solidness = newSolidness; }
    int getSolidness() const { return solidness; }

protected:
    // `frames` for an object of the class `Own` itself; 0 for one of a subclass that gave no
    // promise of its own, since what it adds may change in any frame.
    template <class Own> int ownPromise(int frames) const {
        return typeid(*this) == typeid(Own) ? frames : 0;
    }

private:
    long id;
    std::string type = "Object";
    IVector position;
    int color = DEFAULT_COLOR;
    int altitude = MAX_ALTITUDE / 2;
    int solidness = 0;
};

} // namespace engine
