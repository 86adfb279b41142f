/*
 * Tests the engine's object list with its iterator, its growing pointer array and its string-keyed
 * table. The items are locals whose addresses the containers hold, so checks compare pointers, not
 * values. The list tests read the order back through one helper that walks the iterator.
 */
#include "engine/containers/DynamicPtrArray.h"
#include "engine/containers/HashTable.h"
#include "engine/containers/ObjectList.h"
#include "engine/containers/ObjectListIterator.h"
#include "engine/objects/Object.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<Object*> walk(const ObjectList& list) {
    std::vector<Object*> seen;
    ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next()) {
        seen.push_back(it.getCurrent());
    }
    // A finished iterator must give null, which every walk checks along the way.
    EXPECT_EQ(it.getCurrent(), nullptr);
    return seen;
}

TEST(ObjectListTest, KeepsOrderAcrossRemovals) {
    // Kept out of the world: a list never owns or deletes what it holds.
    Object a(false), b(false), c(false), d(false);
    ObjectList list;
    EXPECT_TRUE(list.isEmpty());
    for (Object* object : {&a, &b, &c, &d}) {
        EXPECT_EQ(list.add(object), 0);
    }
    EXPECT_EQ(list.getCount(), 4);
    EXPECT_EQ(walk(list), (std::vector<Object*>{&a, &b, &c, &d}));

    EXPECT_EQ(list.remove(&b), 0);
    // The second removal finds nothing and must say so with -1, leaving the other three in place.
    EXPECT_EQ(list.remove(&b), -1);
    EXPECT_FALSE(list.contains(&b));
    EXPECT_TRUE(list.contains(&c));
    EXPECT_EQ(walk(list), (std::vector<Object*>{&a, &c, &d}));
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[2], &d);

    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(walk(list), std::vector<Object*>{});
}

TEST(ObjectListTest, PositionOutsideTheListGivesNull) {
    Object a(false);
    ObjectList list;
    EXPECT_EQ(list[0], nullptr);
    list.add(&a);
    // With one entry only position 0 is valid, so 1 is the nearest miss above and -1 the nearest
    // below.
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(list[index], nullptr) << index;
    }
    // An iterator over no list at all must act like one over an empty list: done from the start.
    ObjectListIterator none(nullptr);
    none.first();
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.getCurrent(), nullptr);
}

TEST(ObjectListTest, RemoveTakesTheFirstOfTwinEntries) {
    Object a(false), b(false);
    ObjectList list;
    for (Object* object : {&a, &b, &a}) {
        list.add(object);
    }
    // From a, b, a the first a goes. Had the last gone, the walk would give a, b.
    list.remove(&a);
    EXPECT_EQ(walk(list), (std::vector<Object*>{&b, &a}));
}

TEST(DynamicPtrArrayTest, GrowsPastItsCapacityInOrder) {
    // Sized once and not resized, so the addresses stored below stay valid.
    std::vector<int> values(40);
    DynamicPtrArray<int> array(2);
    for (int& value : values) {
        array.add(&value);
    }
    // Asserted rather than expected, so the loop does not run on an array of the wrong size.
    ASSERT_EQ(array.getSize(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(array[i], &values[static_cast<size_t>(i)]);
    }
    // The positions just outside 0 to 39 must read as null and refuse removal.
    for (int index : {-1, 40}) {
        EXPECT_EQ(array[index], nullptr) << index;
        EXPECT_FALSE(array.removeAt(index)) << index;
    }
}

TEST(DynamicPtrArrayTest, RemovesByValueAndByPosition) {
    int a = 1, b = 2, c = 3, absent = 4;
    DynamicPtrArray<int> array;
    for (int* item : {&a, &b, &c, &a}) {
        array.add(item);
    }
    // Takes the first a from a, b, c, a and closes the gap, leaving b, c, a; the other a is now at
    // position 2.
    EXPECT_TRUE(array.remove(&a));
    EXPECT_FALSE(array.remove(&absent));
    EXPECT_EQ(array[0], &b);
    EXPECT_EQ(array[2], &a);
    // Position 1 holds c, so b, a remain and a moves down to 1.
    EXPECT_TRUE(array.removeAt(1));
    EXPECT_FALSE(array.contains(&c));
    EXPECT_EQ(array.getSize(), 2u);
    EXPECT_EQ(array[1], &a);
    array.clear();
    EXPECT_TRUE(array.isEmpty());
}

TEST(HashTableTest, AbsentKeyGivesNullAndSetReplaces) {
    int gold = 10, hits = 20, more = 30;
    HashTable<int> table(2);
    EXPECT_EQ(table.get("gold"), nullptr);
    EXPECT_FALSE(table.contains("gold"));

    table.set("gold", &gold);
    table.set("hits", &hits);
    EXPECT_EQ(table.get("gold"), &gold);
    // Keys are told apart by case.
    EXPECT_EQ(table.get("Gold"), nullptr);
    table.set("gold", &more);
    EXPECT_EQ(table.get("gold"), &more);
    // Setting "gold" again replaced its value, so there are two entries, not three.
    EXPECT_EQ(table.getCount(), 2);

    // Collected into a sorted map, so the check does not depend on the order in which the table
    // visits its entries.
    std::map<std::string, int*> seen;
    table.forEach([&](const std::string& key, int* value) { seen[key] = value; });
    EXPECT_EQ(seen, (std::map<std::string, int*>{{"gold", &more}, {"hits", &hits}}));

    EXPECT_TRUE(table.remove("gold"));
    EXPECT_FALSE(table.remove("gold"));
    EXPECT_EQ(table.get("gold"), nullptr);
    EXPECT_EQ(table.getCount(), 1);
}

} // namespace
