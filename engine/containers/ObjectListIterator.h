#pragma once

#include "engine/containers/ObjectList.h"

namespace engine {

// Walks a list by position: first(), then next() until isDone().
class ObjectListIterator {
public:
    explicit ObjectListIterator(const ObjectList* list) : list(list) {}

    void first() { index = 0; }
    void next() { ++index; }
    bool isDone() const { return list == nullptr || index >= list->getCount(); }
    Object* getCurrent() const { return isDone() ? nullptr : (*list)[index]; }

private:
    const ObjectList* list;
    int index = 0;
};

} // namespace engine
