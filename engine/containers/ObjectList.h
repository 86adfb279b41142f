#pragma once

#include <vector>

namespace engine {

class Object;

// Object pointers in the order they were added. The list never owns what it refers to.
class ObjectList {
public:
    explicit ObjectList(int capacity = 0);

    int add(Object* object);
    // Removes the first entry equal to `object`; -1 when there is none.
    int remove(Object* object);
    void clear() { items.clear(); }

    int getCount() const { return static_cast<int>(items.size()); }
    bool isEmpty() const { return items.empty(); }
    bool contains(const Object* object) const;
    // Null for a position the list does not hold.
    Object* operator[](int index) const;

private:
    std::vector<Object*> items;
};

} // namespace engine
