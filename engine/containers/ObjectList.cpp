/*
 * Keeps object pointers in a vector and searches it from the front, so insertion order survives
 * removals.
 */
#include "engine/containers/ObjectList.h"

#include <algorithm>

namespace engine {

ObjectList::ObjectList(int capacity) {
    if (capacity > 0) {
        items.reserve(static_cast<size_t>(capacity));
    }
}

// Duplicates are accepted, and the result is always 0.
int ObjectList::add(Object* object) {
    items.push_back(object);
    return 0;
}

int ObjectList::remove(Object* object) {
    auto found = std::find(items.begin(), items.end(), object);
    if (found == items.end()) {
        return -1;
    }
    // Later entries move down by one, so a walk by index that removes the current entry must not
    // advance.
    items.erase(found);
    return 0;
}

bool ObjectList::contains(const Object* object) const {
    return std::find(items.begin(), items.end(), object) != items.end();
}

Object* ObjectList::operator[](int index) const {
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return items[static_cast<size_t>(index)];
}

} // namespace engine
