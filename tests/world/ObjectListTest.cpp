/*
 * Checks ObjectList, a list of Object pointers, and ObjectListIterator over it. The cases fix the
 * capacity policy, refusal of null, ordered removal of the first match, copies and assignment that
 * own separate storage, concatenation, and iteration that stops cleanly at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "tests/world/worldTestSupport.h"

using gv::Object;
using gv::ObjectList;
using gv::ObjectListIterator;
using worldtest::contents;

namespace {

// Lists never look at the objects; a few real ones in a started world are enough.
class ObjectListTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (Object*& object : objects) {
            object = new Object;
        }
    }

    ObjectList listOf(std::vector<Object*> members) {
        ObjectList list;
        for (Object* object : members) {
            list.insert(object);
        }
        return list;
    }

    // a, b and c are references into objects, bound when the fixture is constructed, so they see
    // the pointers SetUp stores there afterwards.
    Object* objects[5] = {};
    Object*& a = objects[0];
    Object*& b = objects[1];
    Object*& c = objects[2];
};

TEST_F(ObjectListTest, CapacityDoublesWhenFull) {
    ObjectList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getMaxCount(), 1);
    // Capacity starts at 1 and doubles only when an insert finds the list full: after inserts 1 to
    // 5 it is 1, 2, 4, 4, 8.
    const int expected[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(list.insert(objects[i]), 0);
        EXPECT_EQ(list.getMaxCount(), expected[i]) << "after insert " << i + 1;
        EXPECT_EQ(list.getCount(), i + 1);
    }
    EXPECT_EQ(contents(list), std::vector<Object*>(objects, objects + 5));
}

TEST_F(ObjectListTest, NullIsRefused) {
    ObjectList list = listOf({a});
    // Inserting null returns -1 and leaves the members as they were; successful inserts return 0.
    EXPECT_EQ(list.insert(nullptr), -1);
    EXPECT_EQ(contents(list), std::vector<Object*>({a}));
}

TEST_F(ObjectListTest, DuplicatesAreKept) {
    ObjectList list = listOf({a, a});
    EXPECT_EQ(list.getCount(), 2);
}

TEST_F(ObjectListTest, RemoveTakesFirstOccurrenceAndKeepsOrder) {
    ObjectList empty;
    EXPECT_EQ(empty.remove(a), -1);

    ObjectList list = listOf({a, b, c});
    EXPECT_EQ(list.remove(b), 0);
    EXPECT_EQ(contents(list), std::vector<Object*>({a, c}));
    EXPECT_EQ(list.remove(b), -1);

    ObjectList twice = listOf({a, b, a, c});
    // Only the first a goes, and the later members shift down in order.
    EXPECT_EQ(twice.remove(a), 0);
    EXPECT_EQ(contents(twice), std::vector<Object*>({b, a, c}));
}

TEST_F(ObjectListTest, ClearKeepsCapacity) {
    ObjectList list = listOf({a, b, c, objects[3], objects[4]});
    ASSERT_EQ(list.getMaxCount(), 8);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getMaxCount(), 8);
    EXPECT_EQ(list.insert(c), 0);
    EXPECT_EQ(contents(list), std::vector<Object*>({c}));
}

TEST_F(ObjectListTest, CopiesAreIndependent) {
    ObjectList original = listOf({a, b, c});
    ObjectList copy(original);
    copy.remove(a);
    copy.insert(objects[3]);
    EXPECT_EQ(contents(original), std::vector<Object*>({a, b, c}));
    EXPECT_EQ(contents(copy), std::vector<Object*>({b, c, objects[3]}));
    // The copy takes the original's capacity as well as its members.
    EXPECT_EQ(copy.getMaxCount(), original.getMaxCount());

    ObjectList assigned = listOf({objects[4]});
    assigned = original;
    original.clear();
    EXPECT_EQ(contents(assigned), std::vector<Object*>({a, b, c}));

    ObjectList& self = assigned;
    // Assigning a list to itself must keep its members.
    assigned = self;
    EXPECT_EQ(contents(assigned), std::vector<Object*>({a, b, c}));
}

TEST_F(ObjectListTest, ConcatenationKeepsOrder) {
    const ObjectList left = listOf({a, b});
    const ObjectList right = listOf({c, a});
    const ObjectList empty;
    // + yields a new list, left members then right, keeping duplicates and leaving both operands
    // unchanged.
    EXPECT_EQ(contents(left + right), std::vector<Object*>({a, b, c, a}));
    EXPECT_EQ(contents(left + empty), contents(left));
    EXPECT_EQ(contents(empty + right), contents(right));
    EXPECT_EQ(contents(left), std::vector<Object*>({a, b}));
}

TEST_F(ObjectListTest, IteratorWalksAndStopsAtEnd) {
    const ObjectList empty;
    ObjectListIterator it(&empty);
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.currentObject(), nullptr);

    const ObjectList list = listOf({a, b});
    it.setList(&list);
    EXPECT_EQ(it.currentObject(), a);
    it.next();
    EXPECT_EQ(it.currentObject(), b);
    it.next();
    // Calling next after the end stays done with a null current object; first rewinds to the
    // start.
    it.next();
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.currentObject(), nullptr);
    it.first();
    EXPECT_EQ(it.currentObject(), a);
}

TEST_F(ObjectListTest, IteratingACopyIgnoresChangesToTheOriginal) {
    ObjectList list = listOf({a, b, c});
    const ObjectList copy = list;
    std::vector<Object*> seen;
    ObjectListIterator it(&copy);
    for (it.first(); !it.isDone(); it.next()) {
        seen.push_back(it.currentObject());
        // Removing each seen object empties list while the iterator over copy still reaches all
        // three.
        list.remove(it.currentObject());
    }
    EXPECT_EQ(seen, std::vector<Object*>({a, b, c}));
    EXPECT_TRUE(list.isEmpty());
}

} // namespace
