/*
 * Hits a rider with trap items and checks his health, speed, shields and invulnerability right
 * after. The fixture builds him from the real components except for the inventory, whose shield
 * count a test sets directly. Tests call ItemHit themselves, so no collision or track is needed.
 * One test goes through the kinds of protection, the other through the limits on repeated hits
 * within one life.
 */
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/player_state_machine.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Holds as many shields as a test gives it.
class ShieldInventory final : public AvatarInventory {
public:
    int shields = 0;

    int GetShields() override { return shields; }
    // There is no floor here, so a shield taken from an empty inventory would show as -1.
    void ConsumeShield() override { --shields; }
};

/// What a damaging item does to a rider, by what protects him.
class AvatarDamageTest : public EngineTest {
protected:
    // Avatar is added after its sibling components and initialised once they are all in place;
    // Reset then starts him on a new game and a new life.
    AvatarDamageTest() {
        SceneObject& rider = CreateObject("Rider");
        rider.AddComponent<AvatarInput>();
        rider.AddComponent<PlayerStateMachine>();
        physics = &rider.AddComponent<AvatarPhysics>();
        flags = &rider.AddComponent<AvatarFlags>();
        rider.AddComponent<AvatarAttributes>();
        inventory = &rider.AddComponent<ShieldInventory>();
        avatar = &rider.AddComponent<Avatar>();
        avatar->Initialize();
        avatar->Reset(true, true);
        // A fixed draw, so that no lucky break comes by chance.
        Random() = RandomSource(1);
    }

    // Each call makes a new object, which matters because an item that has already hit him doesn't
    // count again at once.
    Item& Trap(bool destroyable) {
        SceneObject& object = CreateObject("Trap");
        object.SetLayer(LayerConstants::LAYER_DAMAGE);
        Item& item = object.AddComponent<Item>();
        item.itemType = ItemType::Trap;
        item.destroyableByAvatar = destroyable;
        return item;
    }

    Ref<Avatar> avatar;
    Ref<AvatarPhysics> physics;
    Ref<AvatarFlags> flags;
    Ref<ShieldInventory> inventory;
};

TEST_F(AvatarDamageTest, AShieldSmashesWhatCanBeSmashedAndNothingSavesFromTheRest) {
    struct Case {
        const char* what;
        int shields;
        bool destroyable;
        float invulnerable;
        bool survives;
        float speedAfter;
    };
    const Case cases[] = {
        {"a shield takes the hit and slows him to his least speed", 1, true, 0.0f, true, 20.0f},
        {"an unsmashable trap kills through a shield", 1, false, 0.0f, false, 40.0f},
        {"with nothing to protect him he dies", 0, true, 0.0f, false, 40.0f},
        {"invulnerable on foot, the hit is ignored and he keeps his speed", 0, true, 2.0f, true, 40.0f},
    };
    for (const Case& c : cases) {
        // The cases share one rider, and some of them kill him or use up his shield for this life.
        // The reset comes first, so that the shields, invulnerability and speed set below are what
        // the hit meets.
        avatar->Reset(true, true);
        inventory->shields = c.shields;
        flags->damageInvulnerabilityTime = c.invulnerable;
        physics->velocity = {0.0f, 0.0f, 40.0f};
        avatar->ItemHit(Trap(c.destroyable), nullptr);
        EXPECT_EQ(flags->health > 0, c.survives) << c.what;
        // No frame runs between the hit and this check, so the speed is what ItemHit itself left:
        // 40 cut to 20 by the shielded hit, and untouched even when he dies.
        EXPECT_FLOAT_EQ(physics->GetSpeed(), c.speedAfter) << c.what;
    }
}

TEST_F(AvatarDamageTest, OneShieldALifeAndOneHitAnItem) {
    inventory->shields = 2;
    Item& first = Trap(true);
    avatar->ItemHit(first, nullptr);
    EXPECT_EQ(flags->usedShieldsSinceLastDead, 1);
    // A shielded hit also buys him three seconds in which further hits are ignored.
    EXPECT_FLOAT_EQ(flags->damageInvulnerabilityTime, 3.0f);
    // The same item touching again at once does nothing more.
    avatar->ItemHit(first, nullptr);
    EXPECT_EQ(inventory->shields, 1);
    // Once the invulnerability is over, the second shield waits for the next life.
    flags->damageInvulnerabilityTime = 0.0f;
    RunSeconds(0.3);
    // A new trap, with the invulnerability gone, leaves only the limit of one shield a life to
    // explain his death.
    avatar->ItemHit(Trap(true), nullptr);
    EXPECT_EQ(flags->health, 0);
    // The spare shield is still there: it neither saved him nor was spent.
    EXPECT_EQ(inventory->shields, 1);
}

}  // namespace
}  // namespace vallundo
