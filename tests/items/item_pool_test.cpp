/*
 * Sends items through the factory and the pool and checks what the next user finds. The fixture
 * writes small templates and spawns factory and pool on one object. A test of reuse then creates
 * an item by id, drops its last reference so that it goes back, and creates the same id again.
 * Equal pointers prove that the second call got the same item, so its clean state comes from a
 * restore and not from a new copy.
 */
#include "items/item_pool.h"
#include "engine/physics/collider.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class ItemPoolTest : public EngineTest {
protected:
    ItemPoolTest() {
        // No test sets a name on a pose, so the order of editableTransforms decides: the first
        // pose goes to Lid.
        WriteAsset("Items/Test/crate.json", R"({"components": {"Item": {"itemId": "crate", "symmetric": true,
            "editableTransforms": ["Lid", "Side"]}},
            "children": [{"name": "Lid", "position": [0, 1, 0]}, {"name": "Side", "position": [1, 0, 0]}]})");
        WriteAsset("Items/Test/gate.json", R"({"components": {"Item": {"itemId": "gate", "colliders": ["Bar"]}},
            "children": [{"name": "Bar", "components": {"BoxCollider": {}}}]})");
        // Both log templates carry the same itemId and differ in type, so the type that the
        // factory reports tells which list won.
        WriteAsset("Items/Test/log.json", R"({"components": {"Item": {"itemId": "log", "itemType": "Trap"}}})");
        WriteAsset("Items/Test/log_breakable.json",
                   R"({"components": {"Item": {"itemId": "log", "itemType": "Breakable"}}})");
        Spawn(R"({"name": "Items", "components": {
            "ItemFactory": {"misc": ["@Items/Test/crate"], "traps": ["@Items/Test/log"],
                            "obstacles": ["@Items/Test/gate"],
                            "breakables": ["@Items/Test/log_breakable"]},
            "ItemPool": {}}})");
    }

    static ItemFactory& Factory() { return *ItemFactory::Instance(); }
    static ItemPool& Pool() { return *ItemPool::Instance(); }

    // With createNew false an empty queue gives nullptr. Tests that dereference the result at once
    // need a registered id and createNew left true.
    static Item* Create(std::string_view id, Vec3 scale = ONE, bool createNew = true,
                        const std::vector<ItemReferenceEditableTransform>* children = nullptr) {
        return Factory().CreateItem(id, {5, 0, 5}, Quat(), scale, false, {}, children, createNew, nullptr);
    }
};

TEST_F(ItemPoolTest, AFillTopsUpAndNeverAddsOnTop) {
    Pool().PreInstantiateItem("crate", 1);
    EXPECT_EQ(Pool().PooledCount("crate"), 1);
    // The number is a target for the queue: 3 adds two to the one already there, and the later 2
    // finds three and adds none.
    Pool().PreInstantiateItem("crate", 3);
    EXPECT_EQ(Pool().PooledCount("crate"), 3);
    Pool().PreInstantiateItem("crate", 2);
    EXPECT_EQ(Pool().PooledCount("crate"), 3);
    // Only copies really made are counted, 1 + 2 + 0, not the 6 asked for in all.
    EXPECT_EQ(Pool().TotalPreinstantiatedItems(), 3);

    Pool().PreInstantiateItem("nothing", 4);
    EXPECT_THAT(TakeErrors(), HasSubstr("ItemPool: Unknown item id to pre instantiate: nothing"));
}

TEST_F(ItemPoolTest, ALaterListTakesTheIdAndUnknownIdsGiveNothing) {
    EXPECT_EQ(Factory().GetItemType("log"), ItemType::Breakable);
    EXPECT_EQ(Factory().GetItemType(""), ItemType::None);
    EXPECT_EQ(Factory().GetTemplate("nothing"), nullptr);

    // The silent miss is checked first, because the unknown id after it leaves a warning in the
    // log.
    EXPECT_EQ(Create("crate", ONE, false), nullptr) << "an empty queue, and no new copy asked for";
    EXPECT_EQ(LoggedWarnings(), "");
    EXPECT_EQ(Create("nothing"), nullptr);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("Item id 'nothing' not found"));
}

TEST_F(ItemPoolTest, TheLastHolderSendsAnItemBackOnceAndTheNextUserGetsItFresh) {
    Item& item = *Create("crate", {-1, 1, 1});
    EXPECT_EQ(item.GetTransform().LocalScale(), ONE) << "a symmetric item is mirrored back";
    // With two holders, the first drop (2 to 1) must leave the item in use and only the second (1
    // to 0) may pool it.
    item.IncreaseReference();
    item.IncreaseReference();

    // An NPC carried it off and lets go of it last.
    SceneObject& carrier = CreateObject("Carrier");
    item.GetTransform().SetParent(&carrier.GetTransform());
    item.DecreaseReference();
    EXPECT_TRUE(item.Object().ActiveSelf());
    item.DecreaseReference();
    EXPECT_FALSE(item.Object().ActiveSelf());
    EXPECT_TRUE(item.InPool());
    EXPECT_EQ(item.GetTransform().Parent(), &Pool().GetTransform());
    // The item is already queued, so neither another drop nor a direct return may add it again.
    // Two entries would hand one item to two users.
    item.DecreaseReference();
    item.ReturnToPool();
    EXPECT_EQ(Pool().PooledCount("crate"), 1) << "a late holder cannot queue it twice";

    Item& again = *Create("crate", {-1, -1, 1});
    EXPECT_EQ(&again, &item);
    EXPECT_TRUE(again.Object().ActiveSelf());
    EXPECT_FALSE(again.InPool());
    EXPECT_EQ(again.GetTransform().Position(), Vec3(5, 0, 5));
    EXPECT_EQ(again.GetTransform().LocalScale(), Vec3(-1, -1, 1)) << "only a mirror in x alone is undone";
}

TEST_F(ItemPoolTest, APlacementSetsTheChildrenItNamesAndTheRestGoBack) {
    // One pose for two editable children: Lid takes it and Side has none.
    std::vector<ItemReferenceEditableTransform> poses(1);
    poses[0].position = {0, 3, 0};
    poses[0].scale = {2, 2, 2};
    poses[0].rotation = Quat();
    Item& item = *Create("crate", ONE, true, &poses);
    Transform& lid = *item.GetTransform().Find("Lid");
    Transform& side = *item.GetTransform().Find("Side");
    EXPECT_EQ(lid.LocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(lid.LocalScale(), Vec3(2, 2, 2));
    // This stands for a change during use. No placement named Side, yet the next user must find it
    // back at (1, 0, 0).
    side.SetLocalPosition({9, 9, 9});
    item.IncreaseReference();
    item.DecreaseReference();

    // No poses this time, so Lid goes from height 3 and scale 2 back to its template's height 1
    // and scale 1.
    Item& again = *Create("crate");
    EXPECT_EQ(lid.LocalPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(lid.LocalScale(), ONE);
    EXPECT_EQ(side.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(&again, &item);
}

TEST_F(ItemPoolTest, CollidersSwitchOnlyOnAChange) {
    Item& gate = *Factory().CreateItem("gate", ZERO, Quat(), ONE, true);
    Collider& bar = *gate.GetComponentInChildren<Collider>(Search::IncludeInactive);
    EXPECT_FALSE(gate.CollidersEnabled());
    EXPECT_FALSE(bar.Enabled());
    // The collider is switched on directly, so the gate still counts its colliders as off.
    // DisableColliders() then sees no change and leaves the bar alone.
    bar.SetEnabled(true);
    gate.DisableColliders();
    EXPECT_TRUE(bar.Enabled()) << "a repeated call changes nothing";
    gate.EnableColliders();
    EXPECT_TRUE(bar.Enabled());
}

}  // namespace
}  // namespace vallundo
