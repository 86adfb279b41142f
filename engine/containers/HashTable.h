#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// Pointers keyed by string. The table never owns what it points to; absent keys give null.
template <typename T> class HashTable {
public:
    explicit HashTable(int size = 64) {
        if (size > 0) {
            table.reserve(static_cast<size_t>(size));
        }
    }

    // Replaces the entry when the key is present already.
    void set(const std::string& key, T* value) { table[key] = value; }

    T* get(const std::string& key) const {
        auto found = table.find(key);
        return found == table.end() ? nullptr : found->second;
    }

    bool contains(const std::string& key) const { return table.count(key) != 0; }
    bool remove(const std::string& key) { return table.erase(key) != 0; }
    int getCount() const { return static_cast<int>(table.size()); }
    void clear() { table.clear(); }

    template <typename Visit> void forEach(Visit visit) const {
        for (const auto& [key, value] : table) {
            visit(key, value);
        }
    }

private:
    std::unordered_map<std::string, T*> table;
};

} // namespace engine
