/*
 * Checks which requests the particle system manager accepts and where its effects then play. The
 * fixture spawns one object whose fields name its own children: a few bursts, a shield and a
 * container of debris pieces. The tests call the manager directly and read the effect's position
 * or active state, often without running a frame, because a refused request shows as a position
 * that has not moved. The debris tests also look at the pieces' bodies and at the shared random
 * source.
 */
#include "character/effects/particle_system_manager.h"

#include "core/config_params.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "items/item_gore_part.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class ParticleSystemManagerTest : public EngineTest {
protected:
    ParticleSystemManagerTest() {
        // The manager's fields hold the names of the children below, so a renamed child must be
        // renamed here too.
        Spawn(R"({"components": {"ParticleSystemManager": {
                     "mediumSnowSplashParticleSystem": "Splash", "shieldEffect": "Shield",
                     "trapGorePartContainer": "Debris", "npcDestroyed": "Burst", "smallSnowPuffParticleSystem": "Puff"}},
                  "children": [{"name": "Splash", "template": "Effects/SnowBurst"},
                               {"name": "Puff", "template": "Effects/SnowBurst"},
                               {"name": "Burst", "template": "Effects/SnowBurst"},
                               {"name": "Shield", "template": "Effects/Flash"},
                               {"name": "Debris", "children": [
                                 {"name": "Spike", "template": "Character/Gore/Debris/Spike"},
                                 {"name": "Splinter", "template": "Character/Gore/Debris/Splinter"}]}]})");
        manager = ParticleSystemManager::Instance();
    }

    ParticleSystemManager* manager = nullptr;
};

TEST_F(ParticleSystemManagerTest, AnotherAvatarNeverCutsShortThePlayersEffect) {
    ParticleSystem& splash = *manager->mediumSnowSplashParticleSystem;
    // The flag tells whether the player asks. The positions 1 to 4 show which calls took effect: 1
    // plays, 2 is refused, 3 restarts it and 4 is refused.
    manager->PlayMediumSnowSplash({1, 0, 0}, false);
    EXPECT_EQ(splash.GetTransform().Position(), Vec3(1, 0, 0)) << "free, so a rider's splash plays";
    manager->PlayMediumSnowSplash({2, 0, 0}, false);
    EXPECT_EQ(splash.GetTransform().Position(), Vec3(1, 0, 0)) << "refused while it plays";

    manager->PlayMediumSnowSplash({3, 0, 0}, true);
    EXPECT_EQ(splash.GetTransform().Position(), Vec3(3, 0, 0)) << "the player restarts it at once";
    // Long enough for the burst to end by itself, so the refusal below can't come from an effect
    // still playing.
    RunSeconds(3.0);
    EXPECT_FALSE(splash.IsPlaying());
    manager->PlayMediumSnowSplash({4, 0, 0}, false);
    EXPECT_EQ(splash.GetTransform().Position(), Vec3(3, 0, 0)) << "it stays the player's even once it is over";
}

TEST_F(ParticleSystemManagerTest, WithGoreOffABloodBurstIsASnowPuffAtItsOriginEvenOverNoFloor) {
    ConfigParams::Instance()->useGore = false;
    ParticleSystem& puff = *manager->smallSnowPuffParticleSystem;
    // The scene has no floor, so the puff can't be placed by finding the ground: it has to appear
    // at the given origin itself.
    manager->PlayBloodExplosion({0, 7, 3}, FORWARD, RIGHT, 0.25f, 1.25f, 1.0f);
    EXPECT_TRUE(puff.Object().ActiveSelf());
    EXPECT_EQ(puff.GetTransform().Position(), Vec3(0, 7, 3));
}

TEST_F(ParticleSystemManagerTest, ABoundEffectFollowsUntilItsTransformGoes) {
    ParticleSystem& shield = *manager->shieldEffect;
    SceneObject& rider = CreateObject("Rider");
    SceneObject& other = CreateObject("Other");
    manager->PlayShieldEffect(rider.GetTransform());
    rider.GetTransform().SetPosition({0, 0, 5});
    RunFrames(1);
    EXPECT_EQ(shield.GetTransform().Position(), Vec3(0, 0, 5));

    // A stop counts only when it comes with the transform that the effect is bound to, so one
    // rider can't end another's shield.
    manager->StopParticleSystem(&shield, other.GetTransform());
    EXPECT_TRUE(shield.Object().ActiveSelf()) << "bound to another transform, it plays on";
    // Destroyed at once, so the very next frame already has to cope with a bound transform that is
    // gone.
    DestroyImmediate(&rider);
    RunFrames(1);
    EXPECT_EQ(shield.GetTransform().Position(), Vec3(0, 0, 5)) << "it stays where it was";
    EXPECT_TRUE(shield.Object().ActiveSelf());
}

TEST_F(ParticleSystemManagerTest, ASmashThrowsRestingDebrisOfItsKindAndNothingFarFromThePlayer) {
    const SceneObject& shard = manager->trapGorePartContainer->GetTransform().Find("Spike")->Object();
    const SceneObject& splinter = manager->trapGorePartContainer->GetTransform().Find("Splinter")->Object();
    EXPECT_FALSE(shard.ActiveSelf()) << "the pieces rest until they are thrown";

    // The reach ends between 100 and 100.5: this smash throws nothing, and the next one, half a
    // unit nearer, does.
    manager->PlayItemDestroyedByAvatarEffect({0, 0, 100.5f}, FORWARD, 30, ItemGoreType::Spiky);
    EXPECT_FALSE(shard.ActiveSelf());
    // The container holds only a spike and a splinter, so this kind has no piece of its own.
    manager->PlayItemDestroyedByAvatarEffect({0, 0, 100}, FORWARD, 30, ItemGoreType::Blunty);
    EXPECT_TRUE(shard.ActiveSelf()) << "a kind without pieces throws the spiky ones";
    EXPECT_FALSE(splinter.ActiveSelf());
    EXPECT_GT(shard.GetComponent<RigidBody>()->Velocity().z, 20.0f);
    EXPECT_FALSE(manager->npcDestroyed->IsPlaying()) << "the debris alone shows the smash";

    // The zero is a marker: a second throw would give the spike a forward speed again, as the
    // first did with more than 20.
    shard.GetComponent<RigidBody>()->SetVelocity(ZERO);
    manager->PlayItemDestroyedByAvatarEffect({0, 0, 10}, FORWARD, 30, ItemGoreType::Spiky);
    EXPECT_EQ(shard.GetComponent<RigidBody>()->Velocity(), ZERO) << "a piece in flight is left alone";
    // A little longer than the fade-out, so the piece has finished it and is switched off.
    RunSeconds(ItemGorePart::FADEOUT_LENGTH + 0.1);
    EXPECT_FALSE(shard.ActiveSelf()) << "it shrinks away and rests again";
}

TEST_F(ParticleSystemManagerTest, DebrisLeavesTheSeededDrawsAlone) {
    // A copy of the shared generator's state, taken before the smash.
    const RandomSource before = Random();
    manager->PlayItemDestroyedByAvatarEffect({0, 0, 10}, FORWARD, 30, ItemGoreType::Woody);
    // Drawing changes the state, so the draw is made on a second copy. If the smash had drawn even
    // once, the shared source would be further on and the two values would differ.
    RandomSource untouched = before;
    EXPECT_EQ(Random().Bits(), untouched.Bits()) << "debris only decorates: the track's draws stay as they were";
    const Transform& splinter = *manager->trapGorePartContainer->GetTransform().Find("Splinter");
    ASSERT_TRUE(splinter.Object().ActiveSelf());
    EXPECT_GT(splinter.Position().y, 0.0f) << "thrown from above the item's foot, not from under the snow";
}

}  // namespace
}  // namespace vallundo
