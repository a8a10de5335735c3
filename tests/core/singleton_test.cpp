#include "core/singleton.h"

#include "core/pools/cycled_pool.h"
#include "core/pools/pool.h"
#include "core/pools/scene_object_pool.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

// Grows over a whole test, so a later check repeats the earlier letters: "I+" becomes "I+DI".
std::string calls;

// Overrides both hooks without calling the base versions, so a letter stands for exactly one call
// by the singleton machinery.
template <class Base>
class Noting : public Base {
    void Initialize() override { calls += "I"; }
    void Destroy() override { calls += "D"; }
};

class Placed final : public Noting<ComponentSingleton<Placed>> {};
// Unlike Placed, which must already be in the scene, this one comes into being on the first
// Instance().
class SelfMade final : public Noting<ComponentSingletonCreate<SelfMade>> {};
class Widget final : public Noting<ComponentSingletonGUI3D<Widget>> {};

class EarlyCaller final : public Component {
    void OnCreated() override { calls += Placed::Instance() != nullptr ? "+" : "-"; }
};

class Splat final : public Component, public Poolable {
public:
    void Reset() override { ++resets; }
    int resets = 0;
};

class Spark final : public PoolObject<Spark> {};

REGISTER_COMPONENT(Splat);

class SingletonTest : public EngineTest {
protected:
    SingletonTest() { calls.clear(); }
};

TEST_F(SingletonTest, InitializesOnceEvenWhenAskedForBeforeItsOwnCreation) {
    EXPECT_EQ(Placed::Instance(), nullptr);
    EXPECT_EQ(TakeErrors(), "Missing Singleton 'Placed'\n");

    SceneObject& object = CreateObject("Both");
    object.SetActive(false);
    object.AddComponent<EarlyCaller>();
    object.AddComponent<Placed>();
    object.SetActive(true);
    EXPECT_EQ(calls, "I+");

    World::UnloadScene();
    EXPECT_EQ(Placed::Instance(), nullptr);
    CreateObject("Next").AddComponent<Placed>();
    EXPECT_EQ(calls, "I+DI");
}

TEST_F(SingletonTest, ADuplicateIsRefusedAndItsEndInitializesTheFirstAgain) {
    Placed& first = CreateObject("First").AddComponent<Placed>();
    Placed& second = CreateObject("Second").AddComponent<Placed>();
    EXPECT_THAT(TakeErrors(), HasSubstr("Two instances of the same singleton"));
    EXPECT_EQ(Placed::Instance(), &first);
    // The refused component still runs Destroy, and the singleton then counts as uninitialized.
    // The next Instance() initializes the first one again, hence "IDI".
    DestroyImmediate(&second);
    EXPECT_FALSE(Placed::IsInitialized());
    EXPECT_EQ(Placed::Instance(), &first);
    EXPECT_EQ(calls, "IDI");
}

TEST_F(SingletonTest, TheSuccessorOfADisposedOneIsInitializedAtOnceAndOnlyOnce) {
    EXPECT_FALSE(SelfMade::IsAvailable());
    const Ref<SelfMade> old = SelfMade::Instance();
    SelfMade::Dispose();
    SelfMade* fresh = SelfMade::Instance();
    EXPECT_EQ(calls, "II");
    RunFrames();
    EXPECT_FALSE(old);
    EXPECT_EQ(SelfMade::Instance(), fresh);
    EXPECT_EQ(calls, "IID");
}

TEST_F(SingletonTest, AScreenRegistersAndEndsAWidgetWhetherOrNotItWasEverActive) {
    for (const bool shown : {false, true}) {
        // The fixture clears the string once per test, not once per round.
        calls.clear();
        SceneObject& object = CreateObject("Widget");
        object.SetActive(false);
        Widget& widget = object.AddComponent<Widget>();
        widget.GUI3DInit();
        EXPECT_EQ(Widget::Instance(), &widget);
        object.SetActive(shown);
        // Ending the widget and then destroying its object must together give a single D.
        widget.GUI3DDestroy();
        DestroyImmediate(&object);
        EXPECT_EQ(calls, "ID") << shown;
    }
}

using PoolTest = EngineTest;

TEST_F(PoolTest, HidesSparesAndWhatStaysRecycledAtTheFramesEnd) {
    WriteAsset("Tile.json", "{}");
    Pool& pool = *Spawn(R"({"components": {"Pool": {"Template": "@Tile", "Count": 3}}})").GetComponent<Pool>();
    EXPECT_TRUE(pool.IsEmpty());
    // The pool is still empty right after spawning; its objects are made in the frames that
    // follow.
    RunFrames(2);
    PoolSceneObject* first = pool.Create();
    PoolSceneObject* second = pool.Create();
    RunFrames();
    EXPECT_EQ(FindComponents<PoolSceneObject>().size(), 2u) << "a late filling must hide its spare too";

    first->Recycle();
    second->Recycle();
    // The object recycled last is handed out first. The other stays active until the frame ends,
    // so one taken back within the same frame is never switched off.
    EXPECT_EQ(pool.Create(UP), second);
    EXPECT_TRUE(first->Object().ActiveSelf());
    RunFrames();
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_TRUE(second->Object().ActiveSelf());

    second->Recycle();
    // The pool has room for 3. It holds the spare and the first object, the second fills it, and
    // recycling that one again finds no room.
    second->Recycle();
    EXPECT_EQ(TakeErrors(), "No more room for recycling!!!\n");
    EXPECT_TRUE(pool.Create() && pool.Create() && pool.Create());
    EXPECT_EQ(pool.Create(), nullptr);
}

TEST_F(PoolTest, TheManagerKeepsTheFirstPoolOfAName) {
    WriteAsset("Tile.json", "{}");
    Spawn(R"({"components": {"PoolManager": {"Pool": ["Splats", "Other/Splats"]}}, "children": [
        {"name": "Splats", "components": {"Pool": {"Template": "@Tile", "Count": 0}}},
        {"name": "Other", "children": [{"name": "Splats", "components": {"Pool": {"Template": "@Tile"}}}]}]})");
    EXPECT_EQ(TakeErrors(), "Another pool named Splats already exists.\n");
    // The top pool has a count of 0, so a null from Create() shows that the manager kept that one
    // and not its namesake.
    EXPECT_EQ(PoolManager::Instance()->GetPool("Splats")->Create(), nullptr);
    EXPECT_EQ(PoolManager::Instance()->GetPool("Tiles"), nullptr);
}

TEST_F(PoolTest, ARingTakesItsOldestAgainAndAnEmptyOneAnswersNull) {
    Splat& original = CreateObject("Splat").AddComponent<Splat>();
    const auto makeRing = [&original](int size) -> CycledPool<Splat>& {
        return CreateObject("Ring").AddComponent<CycledPool<Splat>>([&](CycledPool<Splat>& ring) {
            ring.Template = &original;
            ring.poolSize = size;
        });
    };
    CycledPool<Splat>& empty = makeRing(0);
    EXPECT_EQ(empty.GetNext(), nullptr);
    DestroyImmediate(&empty);

    CycledPool<Splat>& ring = makeRing(2);
    Splat* oldest = ring.GetNext();
    EXPECT_NE(ring.GetNext(), oldest);
    EXPECT_EQ(ring.GetNext(), oldest);
    // With two places the ring gives A, B, A. The two resets match the two times that A was handed
    // out.
    EXPECT_EQ(oldest->resets, 2);
}

TEST_F(PoolTest, AFreeListGrowsWithAWarning) {
    SceneObjectPool<Spark> pool(CreateObject("Spark"), 1, nullptr);
    Spark& first = pool.Create();
    EXPECT_EQ(LoggedWarnings(), "");
    // The list starts with one object, so the second Create() has to grow it and logs a warning
    // with the type's name.
    EXPECT_NE(&pool.Create(), &first);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("Spark"));
    first.Recycle();
    // Here recycling hides the object at once, without waiting for the frame's end as Pool does.
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_EQ(&pool.Create(), &first);
}

}  // namespace
}  // namespace vallundo
