#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// A growing array of pointers in insertion order. It never owns what it points to.
template <typename T> class DynamicPtrArray {
public:
    explicit DynamicPtrArray(int capacity = 16) {
        if (capacity > 0) {
            items.reserve(static_cast<size_t>(capacity));
        }
    }

    void add(T* item) { items.push_back(item); }

    // Removes the first entry equal to `item`; false when there is none.
    bool remove(T* item) {
        auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end()) {
            return false;
        }
        items.erase(found);
        return true;
    }

    bool removeAt(int index) {
        if (index < 0 || index >= static_cast<int>(items.size())) {
            return false;
        }
        items.erase(items.begin() + index);
        return true;
    }

    // Null for an index outside the array.
    T* get(int index) const {
        if (index < 0 || index >= static_cast<int>(items.size())) {
            return nullptr;
        }
        return items[static_cast<size_t>(index)];
    }
    T* operator[](int index) const { return get(index); }

    bool contains(const T* item) const {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    unsigned getSize() const { return static_cast<unsigned>(items.size()); }
    bool isEmpty() const { return items.empty(); }
    void clear() { items.clear(); }

private:
    std::vector<T*> items;
};

} // namespace engine
