/*
 * Drives small scenes through the engine and checks in which order components hear of creation,
 * activation, frames and destruction. Witness components append their callbacks to one shared
 * string, which a test takes and compares with the expected line, and a reaction stored under an
 * event's text lets a test interfere from inside that callback. Both are globals, so the fixture
 * empties them before a test body starts. Vandal replaces these fixed scripts with random changes
 * and checks invariants instead of exact traces.
 */
#include "engine/base/allocations.h"
#include "engine/math/random.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

std::string trace;
/// What a Witness does in a callback, by "name.callback".
std::map<std::string, std::function<void(Component&)>> reactions;

/// Writes each of its callbacks into the trace.
class Witness final : public Component {
public:
    // Left empty, the object's own name stands in; setting it tells apart two witnesses on one
    // object.
    std::string Name;
    bool Steps = false;

    void Describe(Fields& fields) override {
        fields.Add("Name", Name);
        fields.Add("Steps", Steps);
    }

    void Ring() { Note("ring"); }

private:
    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("on"); }
    void OnDeactivated() override { Note("off"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnFirstFrame() override { NoteStep("first"); }
    void PhysicsTick() override { NoteStep("physics"); }
    void Tick() override { NoteStep("tick"); }
    void LateTick() override { NoteStep("late"); }

    void NoteStep(std::string_view callback) {
        if (Steps) {
            Note(callback);
        }
    }

    void Note(std::string_view callback) {
        const std::string event = fmt::format("{}.{}", Name.empty() ? Object().Name() : Name, callback);
        trace += (trace.empty() ? "" : " ") + event;
        // Extracting takes the entry out of the map before the call: a reaction runs once, is not
        // set off again by the same event if it causes that itself, and stays alive in the node
        // handle while it runs.
        if (const auto reaction = reactions.extract(event)) {
            reaction.mapped()(*this);
        }
    }
};

REGISTER_COMPONENT(Witness);

// Four witnesses on three objects: p carries two, the second traced as q, and its children a and b
// carry one each.
constexpr std::string_view FAMILY = R"({"name": "p", "components": {"Witness": {}, "Witness#2": {"Name": "q"}},
    "children": [{"name": "a", "components": {"Witness": {}}}, {"name": "b", "components": {"Witness": {}}}]})";

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() {
        trace.clear();
        reactions.clear();
    }

    static std::string TakeTrace() { return std::exchange(trace, ""); }

    static Witness& AddStepper(std::string_view name) {
        return CreateObject(name).AddComponent<Witness>([](Witness& witness) { witness.Steps = true; });
    }
};

TEST_F(LifecycleTest, CreatesParentsFirstAndAllOfAnObjectBeforeActivatingAny) {
    Spawn(FAMILY);
    EXPECT_EQ(TakeTrace(), "p.created q.created p.on q.on a.created a.on b.created b.on");
}

TEST_F(LifecycleTest, ChildrenOfAnObjectThatHidesItselfWaitForTheirFirstActivation) {
    // The object is hidden between the creation of p and that of q: q is still created, but no
    // activation follows, and the children are not even created.
    reactions["p.created"] = [](Component& self) { self.Object().SetActive(false); };
    SceneObject& parent = Spawn(FAMILY);
    EXPECT_EQ(TakeTrace(), "p.created q.created");

    DestroyImmediate(&parent.GetTransform().Find("a")->Object());
    EXPECT_EQ(TakeTrace(), "") << "what was never active is not told of its end";
    parent.SetActive(true);
    EXPECT_EQ(TakeTrace(), "p.on q.on b.created b.on");
}

TEST_F(LifecycleTest, SwitchesTakeEffectInsideTheCallEvenFromACallback) {
    SceneObject& parent = Spawn(FAMILY);
    TakeTrace();
    // By the time q would be told, the object is active again, so neither q nor the children hear
    // of the switch.
    reactions["p.off"] = [](Component& self) { self.Object().SetActive(true); };
    parent.SetActive(false);
    EXPECT_EQ(TakeTrace(), "p.off p.on");
    EXPECT_TRUE(parent.GetTransform().Find("b")->Object().ActiveInHierarchy());

    // Cut loose from the inactive parent, a is a root with its own flag still on, so it comes on
    // again at once; b still gets its turn afterwards.
    reactions["a.off"] = [](Component& self) { self.GetTransform().SetParent(nullptr); };
    parent.SetActive(false);
    EXPECT_EQ(TakeTrace(), "p.off q.off a.off a.on b.off");
}

TEST_F(LifecycleTest, AFrameRunsFirstFramesThenStepsThenTicksThenCallsThenLateTicks) {
    Witness& first = AddStepper("a");
    AddStepper("b");
    first.CallLater(0.0f, {&first, &Witness::Ring});
    TakeTrace();
    // One physics step lasts 0.02 seconds, so this frame holds exactly one; the call with delay
    // zero lands in the same frame, after the ticks.
    ASSERT_TRUE(FrameLoop::Simulate(0.02));
    EXPECT_EQ(TakeTrace(), "a.first b.first a.physics b.physics a.tick b.tick a.ring a.late b.late");

    Time::SetTimeScale(0.0f);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a.tick b.tick a.late b.late");
}

TEST_F(LifecycleTest, AComponentEnabledInMidFrameFirstStepsInTheNextInItsOwnPlace) {
    Time::SetTimeScale(0.0f);
    AddStepper("a");
    Witness& late = AddStepper("b");
    AddStepper("c");
    late.SetEnabled(false);
    // b.on comes at once, inside a's tick, but b joins the running frame neither for its tick nor
    // for its late tick; the next frame starts with b.first and then ticks b between a and c.
    reactions["a.tick"] = [&late](Component&) { late.SetEnabled(true); };
    TakeTrace();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a.first c.first a.tick b.on c.tick a.late c.late");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "b.first a.tick b.tick c.tick a.late b.late c.late");
}

TEST_F(LifecycleTest, StepsHaveTheirOwnTimeAndAStallIsCapped) {
    AddStepper("a");
    reactions["a.physics"] = [](Component&) {
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
        EXPECT_FLOAT_EQ(Time::GameTime(), 0.02f);
    };
    const std::int64_t stepsBefore = Time::StepCount();
    ASSERT_TRUE(FrameLoop::Simulate(30.0));
    EXPECT_TRUE(reactions.empty());
    // Five steps of 0.02 seconds are 0.1 seconds of physics out of a stall of 30, while real time
    // counts the whole stall.
    EXPECT_EQ(Time::StepCount() - stepsBefore, 5);
    EXPECT_FLOAT_EQ(Time::RealTime(), 30.0f);
}

TEST_F(LifecycleTest, DestructionWaitsForTheFramesEndButSearchesSkipTheDying) {
    const Ref<SceneObject> parent = &Spawn(FAMILY);
    const Ref<Witness> child = parent->GetTransform().Find("a")->GetComponent<Witness>();
    const Handler<> ring{child.Get(), &Witness::Ring};
    child->CallLater(1.0f, ring);
    TakeTrace();

    Destroy(parent);
    EXPECT_TRUE(child);
    EXPECT_EQ(FindComponent<Witness>(), nullptr);
    RunSeconds(2.0);
    // The delayed call fell due after one second and a direct call follows here; with the target
    // gone, neither leaves a ring in the trace.
    ring();
    EXPECT_FALSE(parent || child);
    EXPECT_EQ(TakeTrace(), "p.off q.off a.off b.off p.destroyed q.destroyed a.destroyed b.destroyed");
}

TEST_F(LifecycleTest, DelayedCallsRunOnGameTimeAndCanBeCancelled) {
    Witness& witness = CreateObject("a").AddComponent<Witness>();
    const Handler<> ring{&witness, &Witness::Ring};
    witness.CallRepeating(0.5f, 1.0f, ring);
    TakeTrace();
    // Due at 0.5 and 1.5 seconds, then at 2.5: 1.7 seconds hold two calls.
    RunSeconds(1.7);
    EXPECT_EQ(TakeTrace(), "a.ring a.ring");

    Time::SetTimeScale(0.0f);
    RunSeconds(5.0);
    EXPECT_TRUE(witness.IsCallPending(ring));
    // A handler built anew cancels the call, so handlers match by object and method.
    witness.CancelCall({&witness, &Witness::Ring});
    Time::SetTimeScale(1.0f);
    RunSeconds(5.0);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(LifecycleTest, SearchesFollowTheActiveFlags) {
    SceneObject& parent = Spawn(FAMILY);
    parent.GetTransform().Find("a")->Object().SetActive(false);
    EXPECT_EQ(FindComponents<Witness>().size(), 3u);
    parent.SetActive(false);
    EXPECT_EQ(FindComponent<Witness>(), nullptr);
    EXPECT_EQ(parent.GetComponentsInChildren<Witness>().size(), 3u) << "by the flags below the object";
    EXPECT_EQ(parent.GetComponentsInChildren<Witness>(Search::IncludeInactive).size(), 4u);
}

TEST_F(LifecycleTest, TheOldSceneIsGoneBeforeTheNewOneStartsAndKeptObjectsStay) {
    WriteAsset("Scenes/One.json", R"({"objects": [{"name": "old", "components": {"Witness": {}}},
                                                  {"name": "kept", "components": {"Witness": {}}}]})");
    WriteAsset("Family.json", FAMILY);
    WriteAsset("Scenes/Two.json", R"({"objects": [{"name": "new", "components": {"Witness": {}}},
                                                  {"template": "Family", "active": false}]})");
    std::shared_ptr<const SceneLoad> load;
    reactions["old.created"] = [](Component&) { EXPECT_EQ(FindComponents<Witness>().size(), 2u); };
    reactions["kept.created"] = [&load](Component& self) {
        KeepAcrossLoads(self.Object());
        load = Scenes::LoadInBackground("Two");
    };
    ASSERT_TRUE(Scenes::LoadNow("One"));
    EXPECT_FALSE(load->IsDone);
    TakeTrace();

    RunFrames(3);
    EXPECT_TRUE(load->IsDone);
    // kept is silent as it stays on throughout, and the family from the template is silent as it
    // comes in switched off.
    EXPECT_EQ(TakeTrace(), "old.off old.destroyed new.created new.on");
    EXPECT_NE(FindObject("kept"), nullptr);
}

TEST_F(LifecycleTest, ASteadyFrameAllocatesNothing) {
    Spawn(FAMILY);
    RunFrames(2);
    const std::int64_t before = AllocationCount();
    RunFrames(10);
    EXPECT_EQ(AllocationCount(), before);
}

/// Does something drastic to the scene in every callback, and checks that its own callbacks stay in order.
class Vandal final : public Component {
public:
    // Budget shared by all Vandals; since deeds set off callbacks that meddle in turn, it is what
    // ends the recursion.
    static inline int mischiefLeft = 0;
    static inline int living = 0;

private:
    void OnCreated() override {
        ++living;
        Meddle();
    }

    void OnActivated() override {
        // Checks and sets the flag in one go, and before Meddle, whose deed may switch this
        // component off again in a nested call.
        EXPECT_FALSE(std::exchange(on, true));
        Meddle();
    }

    void OnDeactivated() override {
        EXPECT_TRUE(std::exchange(on, false));
        Meddle();
    }

    void OnDestroyed() override {
        EXPECT_FALSE(on);
        --living;
        Meddle();
    }

    void Tick() override {
        EXPECT_TRUE(on && Object().ActiveInHierarchy());
        Meddle();
    }

    SceneObject& PickVictim() {
        const auto all = GetTransform().Root().GetComponentsInChildren<Transform>(Search::IncludeInactive);
        return all[Random().Range(0, Count(all))]->Object();
    }

    void Meddle() {
        // The count goes on below zero, so with 25 the first 25 calls act and later ones return
        // here.
        if (--mischiefLeft < 0) {
            return;
        }
        SceneObject& victim = PickVictim();
        Transform& other = PickVictim().GetTransform();
        const std::array<std::function<void()>, 10> deeds{
            [&] { victim.SetActive(!victim.ActiveSelf()); },
            [&] { SetEnabled(!Enabled()); },
            [&] { Destroy(&victim); },
            [&] { DestroyImmediate(&victim); },
            [&] { DestroyImmediate(victim.GetComponent<Vandal>()); },
            [&] { victim.GetTransform().SetParent(other.IsChildOf(victim.GetTransform()) ? nullptr : &other); },
            [&] { victim.AddComponent<Vandal>(); },
            [&] { Instantiate(victim, &other); },
            [] {},
            [] {},
        };
        // Must stay the last statement: the deed may destroy this component, after which no member
        // may be touched.
        deeds[Random().Range(0, Count(deeds))]();
    }

    bool on = false;
};

REGISTER_COMPONENT(Vandal);

TEST_F(LifecycleTest, AnyCallbackMayDestroySwitchReparentOrCopyAnything) {
    // Inactive, so its six Vandals hear nothing themselves; they serve as the pattern for the
    // copies.
    const SceneObject& original = Spawn(R"({"active": false, "components": {"Vandal": {}}, "children": [
        {"components": {"Vandal": {}, "Vandal#2": {}}, "children": [{"components": {"Vandal": {}}}, {}]},
        {"components": {"Vandal": {}}, "children": [{"components": {"Vandal": {}}}]}]})");
    KeepAcrossLoads(const_cast<SceneObject&>(original));
    const int objectsBefore = World::ObjectCount();
    for (int round = 0; round < 1500; ++round) {
        Vandal::mischiefLeft = 25;
        Instantiate(original).SetActive(true);
        RunFrames(2);
        for (const Vandal* vandal : FindComponents<Vandal>()) {
            ASSERT_EQ(vandal->IsActiveAndEnabled(), vandal->Enabled()) << "round " << round;
        }
        // Budget left over may be spent during the unload itself, where a callback can still add
        // or copy objects; even those must be gone afterwards.
        World::UnloadScene();
        ASSERT_EQ(Vandal::living, 0) << "round " << round;
        ASSERT_EQ(World::ObjectCount(), objectsBefore) << "round " << round;
    }
}

}  // namespace
}  // namespace vallundo
