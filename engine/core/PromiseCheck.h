#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// Checks the word on which the frame loop lets frames pass unseen (Object::getFramesUnchanged):
// each of those frames is drawn all the same, only to be compared with the frame shown before
// it. A frame that differs broke a promise; the check names the first object, in the world's
// order, that draws otherwise than it drew in the frame shown.
class PromiseCheck {
public:
    // Notes what each object draws, object by object, as the frame just shown drew it (the
    // objects deleted at its end are gone); the frame being drawn is left empty.
    void noteShown(long frame);
    // Draws the unseen frame and empties it again: an empty string when it is the frame shown,
    // otherwise what broke the promise.
    std::string check(long frame);
    void forget();

private:
    struct Drawing {
        const Object* object;
        long id;
        std::string type;
        std::uint64_t picture;
    };
    // What the object alone draws (null: nothing), as a hash of the cells.
    static std::uint64_t pictureOf(Object* object);
    std::string culprit() const;

    std::vector<Drawing> shown;
    long shownFrame = -1;
};

} // namespace engine
