/*
 * Checks how the world delivers events, deletes objects and draws them, by filling it with objects
 * that write what happens to them into a journal. A new object joins the world on construction, so
 * the tests just create it and then deliver an event, call update or run whole frames. Hooks on an
 * object create, remove or mark others in the middle of a delivery or a deletion, where the order
 * matters most. In each test the journal is declared before the screen and so outlives it, since
 * objects may still write to it while the screen is taken down.
 */
#include "engine/core/GameManager.h"
#include "engine/core/WorldManager.h"
#include "engine/events/Event.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/objects/Object.h"
#include "support/TestScreen.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A world object that writes down every event it hears, every draw and its own deletion.
class Probe : public Object {
public:
    Probe(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    ~Probe() override {
        // Written before the hook runs, so the object's own line stands ahead of those its hook
        // causes. The hook runs before the base destructor, while the name and the journal are
        // still usable.
        journal.push_back(name + " deleted");
        if (onDelete) {
            onDelete();
        }
    }

    int eventHandler(const Event* event) override {
        // The event is noted first, so an object that deletes another on hearing it appears in the
        // journal before that deletion.
        journal.push_back(name + " " + event->getType());
        if (onHear) {
            onHear(event);
        }
        // deliver adds up these results, so its return value is the number of objects that heard
        // the event.
        return 1;
    }

    void draw() override {
        journal.push_back(name + " draw");
        GraphicsManager::getInstance().drawString(getPosition(), 0, name, getColor());
    }

    std::function<void(const Event*)> onHear;
    std::function<void()> onDelete;

private:
    std::string name;
    Journal& journal;
};

Event named(const std::string& type) {
    Event event;
    event.setType(type);
    return event;
}

// Only the lines of the journal that mention `what`.
Journal linesWith(const Journal& journal, const std::string& what) {
    // A plain substring search, so the text has to be chosen with care: "B " with the space finds
    // the lines of object B and no name that merely contains the letter elsewhere.
    Journal lines;
    for (const std::string& line : journal) {
        if (line.find(what) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(WorldDelivery, ObjectCreatedDuringDeliveryHearsFromTheNextEvent) {
    Journal journal;
    TestScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* a = new Probe("A", journal);
    new Probe("B", journal);
    bool created = false;
    a->onHear = [&](const Event*) {
        // Without the flag A would create another object on the second event too.
        if (!created) {
            created = true;
            new Probe("C", journal);
        }
    };

    Event first = named("first");
    Event second = named("second");
    // C joins while A is handling the event and is left out of this round: two hear it. The next
    // event reaches all three.
    EXPECT_EQ(world.deliver(&first), 2);
    EXPECT_EQ(world.deliver(&second), 3);
    EXPECT_EQ(journal, (Journal{"A first", "B first", "A second", "B second", "C second"}));
}

TEST(WorldDelivery, ObjectTakenOutDuringDeliveryHearsNothingMore) {
    struct Case {
        const char* how;
        bool deleteIt;
    };
    for (const Case& c : {Case{"deleted", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.how);
        Journal journal;
        TestScreen screen;
        WorldManager& world = WorldManager::getInstance();
        auto* a = new Probe("A", journal);
        auto* b = new Probe("B", journal);
        new Probe("C", journal);
        bool done = false;
        a->onHear = [&](const Event*) {
            if (done) {
                return;
            }
            done = true;
            if (c.deleteIt) {
                // B stands next in line when A deletes it, so the delivery must skip it without
                // touching its freed memory.
                delete b;
                // Often takes B's place in memory; it must still wait for the next event.
                new Probe("D", journal);
            } else {
                world.removeObject(b);
            }
        };

        Event first = named("first");
        Event second = named("second");
        world.deliver(&first);
        world.deliver(&second);
        // A removed B is still alive and has heard nothing, so its journal is empty at this point.
        // A deleted B has just the line from its destructor.
        EXPECT_EQ(linesWith(journal, "B "), c.deleteIt ? Journal{"B deleted"} : Journal{});
        EXPECT_EQ(linesWith(journal, "first"), (Journal{"A first", "C first"}));
        if (c.deleteIt) {
            EXPECT_EQ(linesWith(journal, "second"), (Journal{"A second", "C second", "D second"}));
        } else {
            EXPECT_EQ(linesWith(journal, "second"), (Journal{"A second", "C second"}));
            EXPECT_FALSE(world.containsObject(b));
            // Once removed, the object is no longer the world's to delete, so the test does it.
            delete b;
        }
    }
}

TEST(WorldDeletion, MarkedObjectLivesOutTheFrameAndIsDeletedOnceAfterIt) {
    Journal journal;
    TestScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* a = new Probe("A", journal);
    auto* b = new Probe("B", journal);
    // On a row of its own, B can be found on the screen apart from A in row 0.
    b->setPosition({0, 1});
    bool marked = false;
    a->onHear = [&](const Event* event) {
        if (event->getType() == "event_step" && !marked) {
            marked = true;
            EXPECT_EQ(world.markForDelete(b), 0);
            // Marking twice is accepted and must not lead to two deletions.
            EXPECT_EQ(world.markForDelete(b), 0);
            EXPECT_TRUE(world.isMarkedForDelete(b));
            EXPECT_TRUE(world.containsObject(b));
        }
    };

    screen.runFrames(1);
    // B is marked during the step, yet it still hears that step and is drawn; the deletion comes
    // last in the frame.
    EXPECT_EQ(linesWith(journal, "B"), (Journal{"B event_step", "B draw", "B deleted"}));
    EXPECT_EQ(screen.row(1), "B");
    EXPECT_FALSE(world.containsObject(b));

    screen.runFrames(2);
    // Still the three lines of the first frame: B hears nothing, is not drawn and is not deleted
    // again.
    EXPECT_EQ(linesWith(journal, "B").size(), 3u);
    EXPECT_EQ(screen.row(1), "");
}

TEST(WorldDeletion, MarkingWhatIsNotInTheWorldIsRefused) {
    Journal journal;
    TestScreen screen;
    WorldManager& world = WorldManager::getInstance();
    Probe outside("X", journal);
    // This object lives on the stack, so it must not stay in the world, which would delete it.
    world.removeObject(&outside);
    EXPECT_EQ(world.markForDelete(&outside), -1);
    EXPECT_EQ(world.markForDelete(nullptr), -1);
    world.update();
    // The object is still in scope here, so an empty journal shows that update did not delete it.
    EXPECT_EQ(journal, Journal{});
}

TEST(WorldDeletion, ObjectsMarkedByDestructorsGoInTheSameUpdate) {
    Journal journal;
    TestScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* parent = new Probe("parent", journal);
    auto* child1 = new Probe("child1", journal);
    auto* child2 = new Probe("child2", journal);
    auto* grandchild = new Probe("grandchild", journal);
    auto* bystander = new Probe("bystander", journal);
    parent->onDelete = [&] {
        world.markForDelete(child1);
        world.markForDelete(child2);
    };
    child1->onDelete = [&] { world.markForDelete(grandchild); };

    world.markForDelete(parent);
    world.update();
    // Marks made during the update go to the end of the line: the parent adds both children, and
    // child1 adds the grandchild behind child2.
    EXPECT_EQ(journal, (Journal{"parent deleted", "child1 deleted", "child2 deleted",
                                "grandchild deleted"}));
    EXPECT_EQ(world.getAllObjects(), std::vector<Object*>{bystander});
}

TEST(WorldDeletion, DestructorTakesTheObjectOutOfTheWorld) {
    Journal journal;
    TestScreen screen;
    WorldManager& world = WorldManager::getInstance();
    auto* a = new Probe("A", journal);
    auto* b = new Probe("B", journal);
    EXPECT_TRUE(world.containsObject(b));

    // Marked, then deleted by its owner before the frame ends: deleted once only.
    world.markForDelete(b);
    delete b;
    EXPECT_FALSE(world.containsObject(b));
    // The destructor has to clear the mark as well, or the update below would delete freed memory.
    EXPECT_FALSE(world.isMarkedForDelete(b));
    world.update();
    EXPECT_EQ(journal, Journal{"B deleted"});
    EXPECT_EQ(world.getAllObjects(), std::vector<Object*>{a});
}

TEST(WorldDelivery, OnEventReachesEveryObject) {
    Journal journal;
    TestScreen screen;
    for (const char* name : {"A", "B", "C"}) {
        new Probe(name, journal);
    }
    Event shout = named("shout");
    // Each of the three objects returns 1, so the sum is 3.
    EXPECT_EQ(GameManager::getInstance().onEvent(&shout), 3);
    EXPECT_EQ(journal, (Journal{"A shout", "B shout", "C shout"}));
}

TEST(WorldDrawing, ObjectsAreDrawnByAltitudeThenInOrderOfCreation) {
    Journal journal;
    TestScreen screen;
    auto* high = new Probe("H", journal);
    auto* low = new Probe("L", journal);
    auto* middle1 = new Probe("M", journal);
    auto* middle2 = new Probe("N", journal);
    ASSERT_EQ(high->setAltitude(MAX_ALTITUDE), 0);
    ASSERT_EQ(low->setAltitude(0), 0);
    // M and N keep the altitude they were created with, and as it is the same for both, their
    // order of creation decides.
    EXPECT_EQ(middle1->getAltitude(), middle2->getAltitude());
    EXPECT_EQ(low->setAltitude(MAX_ALTITUDE + 1), -1);
    EXPECT_EQ(low->setAltitude(-1), -1);
    // The two refused calls must leave the altitude as it was.
    EXPECT_EQ(low->getAltitude(), 0);

    screen.runFrames(1);
    // H was created first and is drawn last, so altitude comes before order of creation.
    EXPECT_EQ(linesWith(journal, "draw"), (Journal{"L draw", "M draw", "N draw", "H draw"}));
    // All four write the same cell: the highest is on top.
    EXPECT_EQ(screen.row(0), "H");
}

} // namespace
