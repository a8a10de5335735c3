/*
 * Pins down the order and lifetime rules of the event bus: who hears an event, in which order, and
 * what happens when listeners or receivers change during a dispatch. Listeners append a letter to
 * one shared string, so a single comparison shows both who was called and when. The last test
 * counts heap allocations instead, since raising an event must make none.
 */
#include "core/events/mission_event_factory.h"
#include "engine/base/allocations.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Bus = GameEventDispatcher;

class EventBusTest : public EngineTest {
protected:
    /// A listener that notes its letter and then does something more.
    OnGameEvent Noting(
        char letter, std::function<void()> then = [] {}) {
        // The letter is noted before the extra step runs, so anything that step dispatches is
        // heard after it.
        return [this, letter, then](const Referable*, const GameEvent&) {
            heard += letter;
            then();
        };
    }

    std::string Raise(std::string_view name) {
        heard.clear();
        Bus::Dispatch(nullptr, GameEvent(name));
        return heard;
    }

    std::string heard;
};

// Being Referable, it can be named as the receiver of a listener, which lets the bus notice when
// it is gone.
struct Counter : Referable {
    void OnEvent(const Referable*, const GameEvent&) { ++count; }
    int count = 0;
};

TEST_F(EventBusTest, SceneListenersComeFirstAndOnlyGlobalOnesOutlastTheScene) {
    const OnGameEvent twice = Noting('t');
    Bus::AddListener("x", Noting('g'), true);
    Bus::AddListener("x", twice);
    Bus::AddListener("x", twice);
    Bus::AddListener("x", twice, true);
    // The second scene registration of the same listener is ignored, but the global one counts
    // separately. So 't' is heard once from the scene, then 'g' and 't' in the order they were
    // added globally.
    EXPECT_EQ(Raise("x"), "tgt");
    Bus::ClearSceneListeners();
    EXPECT_EQ(Raise("x"), "gt");
    Bus::RemoveListener("x", twice);
    EXPECT_EQ(Raise("x"), "g");
}

TEST_F(EventBusTest, InsideADispatchAddingIsAtOnceAndRemovingWaitsForTheNextEnd) {
    const OnGameEvent added = Noting('c');
    const OnGameEvent removed = Noting('b');
    Bus::AddListener("x", Noting('a', [&] {
                         Bus::RemoveListener("x", removed);
                         Bus::AddListener("x", added);
                     }));
    Bus::AddListener("x", removed);
    EXPECT_EQ(Raise("x"), "abc");
    // The first listener adds 'c' again on this round, and as a duplicate it is still heard once.
    EXPECT_EQ(Raise("x"), "ac");

    Bus::AddListener("y", Noting('a', [&] {
                         Bus::RemoveListener("y", removed);
                         Bus::Dispatch(nullptr, GameEvent("nested"));
                     }));
    Bus::AddListener("y", removed);
    // The end of the nested dispatch already carries out the removal, so the outer one no longer
    // reaches 'b'.
    EXPECT_EQ(Raise("y"), "a");
}

TEST_F(EventBusTest, AReceiverDestroyedInMidDispatchIsSkippedAndNobodyElse) {
    auto doomed = std::make_unique<Counter>();
    Bus::AddListener("x", {doomed.get(), [this](const Referable*, const GameEvent&) { heard += '1'; }});
    Bus::AddListener("x", Noting('a', [&] {
                         doomed.reset();
                         Bus::AddListener("x", Noting('c'));
                     }));
    Bus::AddListener("x", {doomed.get(), [this](const Referable*, const GameEvent&) { heard += '2'; }});
    Bus::AddListener("x", Noting('b'));
    // The listener for '2' names the receiver that 'a' destroys, so it is passed over, while 'b'
    // and the newly added 'c' are still heard.
    EXPECT_EQ(Raise("x"), "1abc");
}

TEST_F(EventBusTest, ANestedEventOfTheSameKindLeavesTheOuterOneAlone) {
    int amount = 0;
    // This listener comes first, so the nested event with 9 is over before the next listener reads
    // the amount. An event object shared between the two would show 9 there instead of 1.
    Bus::AddListener(MissionEvent::ACTION_JUMP,
                     Noting('a', [] { MissionEventFactory::DispatchMissionEvent(MissionEvent::WARP_USED, 9); }));
    Bus::AddListener(MissionEvent::ACTION_JUMP, [&amount](const Referable*, const GameEvent& event) {
        amount = event.As<MissionEvent>()->amount;
    });
    MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_JUMP, 1);
    EXPECT_EQ(amount, 1);
}

TEST_F(EventBusTest, RaisingAnEventAllocatesNothing) {
    Counter counter;
    const std::int64_t beforeSubscribing = AllocationCount();
    for (const std::string_view name : {MissionEvent::REACHED_ADRENALINE_MULTIPLIER, NearMissEvent::EVENT_ID,
                                        MissionVehicleDistanceEvent::EVENT_ID, PlayerDeadEvent::NAME}) {
        Bus::AddListener(name, {&counter, &Counter::OnEvent});
        Bus::AddListener(
            name, [&counter](const Referable*, const GameEvent&) { ++counter.count; }, true);
    }
    const std::int64_t before = AllocationCount();
    // Subscribing is expected to allocate; if the counter did not move here, the equality below
    // would prove nothing.
    ASSERT_GT(before, beforeSubscribing) << "allocations are not being counted";

    MissionEventFactory::DispatchMissionEvent(MissionEvent::REACHED_ADRENALINE_MULTIPLIER, 2);
    MissionEventFactory::DispatchNearMissEvent(nullptr, "a tag too long for a short string");
    MissionEventFactory::DispatchMissionVehicleDistanceEvent(10, 1, VehicleType::Bird);
    MissionEventFactory::DispatchWeatherEvent(WeatherEvent::STARTED_WEATHER);
    Bus::Dispatch(&counter, PlayerDeadEvent());
    EXPECT_EQ(AllocationCount(), before);
    // Four of the five events have two listeners each, a bound method and a global lambda, which
    // makes 8. The weather event has none.
    EXPECT_EQ(counter.count, 8);
}

}  // namespace
}  // namespace vallundo
