#pragma once

#include "engine/objects/ViewObject.h"

namespace engine {

// A view object that shows its string alone, without a value.
class TextObject : public ViewObject {
public:
    explicit TextObject(bool addToWorld = true) : ViewObject(addToWorld) { setType("TextObject"); }
    std::string getRenderString() const override { return getViewString(); }
    // None: it changes only when told to, and whoever tells it answers for that frame.
    int getFramesUnchanged() const override { return ownPromise<TextObject>(NO_LIMIT); }
};

} // namespace engine
