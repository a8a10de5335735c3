/*
 * Checks that handlers are matched by receiver and method together, and that a raise survives
 * changes made to the list while it runs.
 */
#include "engine/base/handler.h"

#include <gtest/gtest.h>

namespace vallundo {
namespace {

struct Tally : Referable {
    void Add(int amount) { Total += amount; }
    void Subtract(int amount) { Total -= amount; }

    int Total = 0;
};

TEST(HandlerTest, HandlersAreEqualByReceiverAndMethodAndGoOneAtATime) {
    Tally one;
    Tally other;
    HandlerList<int> list;
    list.Add({&one, &Tally::Add});
    list.Add({&one, &Tally::Add});
    list.Remove({&other, &Tally::Add});
    list.Remove({&one, &Tally::Subtract});
    list.Raise(1);
    list.Remove({&one, &Tally::Add});
    list.Raise(10);
    // Two equal entries give 2 from the first raise. One removal leaves one entry, which adds 10.
    EXPECT_EQ(one.Total, 12);
}

TEST(HandlerTest, RaisingWalksASnapshotButSkipsTheDestroyed) {
    auto list = std::make_unique<HandlerList<int>>();
    auto doomed = std::make_unique<Tally>();
    Tally removed;
    Tally added;
    bool doomedRan = false;
    // The first handler changes everything under the running raise, even destroying the list. The
    // raise goes on over its snapshot, so the removed handler still runs once and the added one
    // does not.
    list->Add([&](int) {
        list->Remove({&removed, &Tally::Add});
        list->Add({&added, &Tally::Add});
        doomed.reset();
        list.reset();
    });
    list->Add({doomed.get(), [&](int) { doomedRan = true; }});
    list->Add({&removed, &Tally::Add});
    list->Raise(1);
    EXPECT_FALSE(doomedRan);
    EXPECT_EQ(removed.Total, 1);
    EXPECT_EQ(added.Total, 0);
}

}  // namespace
}  // namespace vallundo
