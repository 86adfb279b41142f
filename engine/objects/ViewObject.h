#pragma once

#include "engine/objects/Object.h"

#include <string>

namespace engine {

// Where a view object stands on the screen; see GraphicsManager::anchorOf.
enum class Justification { Left = 0, Centre = 1, Right = 2 };

// A line of text: its view string followed by its value. Without a view location the text
// is centred on the object's position; a view location (0-8) places the object at an anchor
// of the screen and gives the text that anchor's alignment. A later setPosition moves the
// object and keeps the alignment.
class ViewObject : public Object {
public:
    explicit ViewObject(bool addToWorld = true);

    void setViewString(std::string text) { viewString = std::move(text); }
    const std::string& getViewString() const { return viewString; }

    void setValue(int newValue) { value = newValue; }
    int getValue() const { return value; }

    // 0-8; any other number is refused with -1 and changes nothing.
    int setViewObjectLocation(int location);
    int getViewObjectLocation() const { return location; }

    Justification getJustification() const { return justification; }

    virtual std::string getRenderString() const;
    void draw() override;
    // None: it changes only when told to, and whoever tells it answers for that frame.
    int getFramesUnchanged() const override { return ownPromise<ViewObject>(NO_LIMIT); }

private:
    std::string viewString;
    int value = 0;
    int location = -1;
    Justification justification = Justification::Centre;
};

} // namespace engine
