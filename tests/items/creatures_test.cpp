/*
 * Checks thrown spears, penguins, the spear-throwing eskimo and the collider switch of the impaler
 * mat. Most spear tests use a small thrower built from JSON, while the creature tests load the
 * InGame scene and place its player beside items made by the factory. Hits and volume contacts are
 * mostly reported by calling the handlers directly, so their outcome does not depend on the
 * physics finding a contact. Several tests reuse one object or one rider for a series of cases, so
 * the order of the cases and the resets between them matter.
 */
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_collision_receiver.h"
#include "character/char_helper.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "items/collider_enabler.h"
#include "items/creatures/penguins.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "items/weapons/spear.h"
#include "run/difficulty_parameters.h"
#include "run/layer_constants.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

// Compares the straight-line distance, not each axis, and a distance equal to the tolerance still
// passes.
bool Near(Vec3 a, Vec3 b, float tolerance = 0.001f) {
    return Length(a - b) <= tolerance;
}

// The spear hangs under Hand, which is where Reset has to bring it back to. Its paths are relative
// to the object that carries the component, with "." meaning that object itself.
constexpr const char* THROWER = R"({"name": "Thrower", "components": {"SpearController": {"spear": "Hand/Spear"}},
    "children": [{"name": "Hand", "position": [0, 1.5, 0], "children": [
        {"name": "Spear", "layer": "Damage", "tag": "Spear",
         "components": {"Spear": {"rb": ".", "model": "Model"}, "RigidBody": {},
                        "CapsuleCollider": {"Radius": 0.1, "Height": 2, "Direction": 2, "IsTrigger": true}},
         "children": [{"name": "Model"}, {"name": "Trail", "components": {"StretchableBySpeed": {"trail": "."}}}]}]}]})";

class SpearTest : public EngineTest {
protected:
    SpearController& SpawnThrower() {
        SpearController& controller = *Spawn(THROWER).GetComponent<SpearController>();
        controller.Init();
        return controller;
    }
    static Spear& SpearOf(SpearController& controller) { return *controller.spear; }
};

TEST_F(SpearTest, AThrowLeadsAMovingTargetAndAnUncatchableOneGetsNoSpear) {
    SpearController& controller = SpawnThrower();
    Spear& spear = SpearOf(controller);
    const Vec3 start = controller.GetTransform().Position();
    const Vec3 targetStart(0.0f, 0.0f, 40.0f);
    const Vec3 targetVelocity(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(controller.ThrowSpearAt(targetStart, targetVelocity));
    EXPECT_TRUE(spear.IsThrown());
    EXPECT_EQ(spear.GetTransform().Parent(), nullptr);
    // Where the spear's straight flight and the target meet at the same time.
    const Vec3 velocity = spear.rb->Velocity();
    EXPECT_NEAR(Length(velocity), controller.spearSpeed, 0.01f);
    const Vec3 from = spear.GetTransform().Position();
    // Measured from the thrower's root, not from the spear, which is good enough because the loop
    // starts over from the spear's real position.
    const float time = Length(targetStart - start) / controller.spearSpeed;  // A first guess, refined below.
    float meet = time;
    for (int i = 0; i < 20; ++i) {
        // Takes the target's position at the current estimate and computes how long the spear
        // needs to get there, which gives the next estimate. As long as the spear is faster than
        // the target, each round shrinks the error by at least the ratio of their speeds, so
        // twenty rounds settle it.
        meet = Length(targetStart + targetVelocity * meet - from) / controller.spearSpeed;
    }
    EXPECT_TRUE(Near(from + velocity * meet, targetStart + targetVelocity * meet, 0.05f));

    // The spear has to be back in the hand first, so that the refused throw below can be seen to
    // leave it there.
    controller.Reset();
    EXPECT_FALSE(spear.IsThrown());
    EXPECT_EQ(spear.Object().Layer(), LayerConstants::LAYER_DAMAGE);
    EXPECT_EQ(spear.GetTransform().Parent(), controller.GetTransform().Find("Hand"));
    // The target runs straight away at 80, so the gap does not close. The throw is refused before
    // the spear is touched: it stays unthrown and in the hand.
    EXPECT_FALSE(controller.ThrowSpearAt(targetStart, Vec3(0.0f, 0.0f, 80.0f)));
    EXPECT_FALSE(spear.IsThrown());
    EXPECT_EQ(spear.GetTransform().Parent(), controller.GetTransform().Find("Hand"));
}

TEST_F(SpearTest, OnlyASolidOnTheGroundLayersStopsAFlyingSpear) {
    SpearController& controller = SpawnThrower();
    Spear& spear = SpearOf(controller);
    ASSERT_TRUE(controller.ThrowSpearAt(Vec3(0.0f, 0.0f, 30.0f), Vec3()));
    struct Case {
        const char* layer;
        bool trigger;
        bool sticks;
    };
    // The cases share a single flight, so the one that sticks has to come last. The others each
    // lack one condition: a solid on the wrong layer, or the right layer on a mere trigger.
    for (const Case& c : {Case{"NPC", false, false}, Case{"Chunk", true, false}, Case{"Pickups", false, false},
                          Case{"Chunk", false, true}}) {
        SceneObject& other =
            Spawn(fmt::format(R"({{"layer": "{}", "components": {{"BoxCollider": {{"IsTrigger": {}}}}}}})", c.layer,
                              c.trigger ? "true" : "false"));
        static_cast<Component&>(spear).OnVolumeEnter(*other.GetComponent<Collider>());
        EXPECT_EQ(!spear.IsThrown(), c.sticks) << c.layer << (c.trigger ? " trigger" : "");
    }
    // A stuck spear has left the Damage layer it carried in the hand and in flight.
    EXPECT_EQ(spear.Object().Layer(), LayerConstants::LAYER_DEFAULT);
    EXPECT_TRUE(Near(spear.rb->Velocity(), Vec3()));
}

TEST_F(SpearTest, ASpearInThePlayerIsGivenBackAtHisResetAndReturnsToTheHand) {
    // The run as it goes on after its opening film.
    WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(0.5);
    TakeErrors();
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Ragdoll(), nullptr);
    // A ragdoll of two bones, hung on the player as his gear is.
    SceneObject& bones = Spawn(R"({"name": "Ragdoll", "children": [{"name": "Character1_Spine"},
        {"name": "Character1_Head"}]})");
    bones.GetTransform().SetParent(&player->GetTransform());
    player->Ragdoll()->avatarRagdollSkeletonRootTransform = &bones.GetTransform();

    SpearController& controller = SpawnThrower();
    Spear& spear = SpearOf(controller);
    // Reported while the spear is still in the hand, so it must be ignored.
    spear.HitPlayer();
    EXPECT_FALSE(spear.HasHitPlayer()) << "a spear in the hand hits nobody";
    ASSERT_TRUE(controller.ThrowSpearAt(player->GetTransform().Position(), Vec3()));
    spear.HitPlayer();
    EXPECT_TRUE(spear.HasHitPlayer());
    ASSERT_NE(spear.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(player->IsInPlayerHierachy(spear.Object()));

    // The reference turns false once the spear is destroyed, so its survival can be tested without
    // touching a dead object.
    const Ref<Spear> held(&spear);
    // His gear is rebuilt: what hangs on him goes first, then the old parts go.
    player->ReturnExternallyAttachedSceneObjects();
    // This must follow the return of the attached objects: a spear still hanging among the bones
    // would be destroyed with them. The frame after it lets the destruction take effect before the
    // reference is tested.
    Destroy(&bones);
    RunFrames();
    ASSERT_TRUE(held) << "the spear went with his old gear";
    EXPECT_FALSE(player->IsInPlayerHierachy(spear.Object()));
    controller.Reset();
    EXPECT_EQ(spear.GetTransform().Parent(), controller.GetTransform().Find("Hand"));
    EXPECT_FALSE(spear.HasHitPlayer());
}

class PenguinsTest : public EngineTest {
protected:
    // The run scene's own templates and rider.
    PenguinsTest() {
        // The run as it goes on after its opening film.
        WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
        // A constructor cannot use ASSERT, which returns from the function, so a failed load is
        // only recorded here. PutRider checks the rider for null before using him.
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        RunSeconds(0.5);
        TakeErrors();
        rider = CharHelper::GetAvatar();
    }

    template <typename T>
    static T& Create(std::string_view id, Vec3 position = ZERO) {
        // The id has to name an item of type T, because the result of the cast is dereferenced at
        // once.
        return *dynamic_cast<T*>(ItemFactory::Instance()->CreateItem(id, position, Quat(), ONE, false));
    }

    /// Where the creature stands, after it found its floor.
    void PutRider(const Item& creature, Vec3 offset, Vec3 velocity) {
        // Leaves only this helper when it fails; the calling test carries on.
        ASSERT_NE(rider, nullptr);
        // The offset is along the world axes and does not turn with the creature.
        rider->GetTransform().SetPosition(creature.GetTransform().Position() + offset);
        rider->GetPhysics()->velocity = velocity;
    }

    PlayerAvatar* rider = nullptr;
};

TEST_F(PenguinsTest, ComingDownFastRightAboveSmashesAPenguinAnythingElseKnocksItOff) {
    struct Case {
        Vec3 offset;
        Vec3 velocity;
        bool smashed;
    };
    // The first case meets all the conditions, and each of the others misses one: falling at 4
    // instead of 6, standing 0.7 to the side, or being only 0.3 above the penguin.
    for (const Case& c :
         {Case{{0.2f, 1.5f, -0.2f}, {0.0f, -6.0f, 20.0f}, true}, Case{{0.2f, 1.5f, -0.2f}, {0.0f, -4.0f, 20.0f}, false},
          Case{{0.7f, 1.5f, 0.0f}, {0.0f, -6.0f, 20.0f}, false},
          Case{{0.0f, 0.3f, 0.0f}, {0.0f, -6.0f, 20.0f}, false}}) {
        auto& penguin = Create<ItemTrapPenguin>("penguin");
        PutRider(penguin, c.offset, c.velocity);
        EXPECT_EQ(Smashed(penguin.GetTransform(), *rider), c.smashed) << c.offset.x << " " << c.velocity.y;
        // The rider is shared by the cases, so what he earned from an earlier smash must not count
        // in the next.
        rider->GetFlags()->adrenaline = 0.0f;
        penguin.HitByAvatar(*rider, nullptr);
        if (c.smashed) {
            EXPECT_FALSE(penguin.Object().ActiveSelf());
            EXPECT_FLOAT_EQ(rider->GetFlags()->adrenaline,
                            DifficultyParameters::Instance()->GetParametersByDifficulty().adrNpcSmash);
            EXPECT_EQ(penguin.State(), ItemTrapPenguin::PenguinState::Idle);
        } else {
            EXPECT_TRUE(penguin.Object().ActiveSelf());
            EXPECT_EQ(penguin.State(), ItemTrapPenguin::PenguinState::Dead);
            EXPECT_FLOAT_EQ(rider->GetFlags()->adrenaline, 0.0f) << "only a burst earns the bonus";
            // The body exists only while the penguin tumbles, so this has to hold before it is
            // dereferenced below.
            ASSERT_TRUE(penguin.Flying());
            const RigidBody& body = *penguin.GetComponent<RigidBody>();
            // The penguin takes one and a half times the rider's velocity plus a lift of 10. For
            // the case falling at 4, (0, -4, 20) becomes (0, -6, 30) and then (0, 4, 30).
            EXPECT_TRUE(Near(body.Velocity(), c.velocity * 1.5f + Vec3(0.0f, 10.0f, 0.0f), 0.01f));
            EXPECT_FLOAT_EQ(body.MaxAngularVelocity, 50.0f);
        }
        penguin.Reset();
        // Moves the rider well away before the frame runs, so that he cannot touch the penguin
        // just reset or the next one.
        PutRider(penguin, {40.0f, 20.0f, 0.0f}, {});
        RunFrames();
        EXPECT_FALSE(penguin.Flying()) << "the reset takes the tumbling body away";
        EXPECT_EQ(penguin.GetComponent<RigidBody>(), nullptr);
    }
}

TEST_F(PenguinsTest, AKnockedOffPenguinVanishesAfterItsDeadTimeAndIgnoresFurtherHits) {
    auto& penguin = Create<ItemTrapPenguin>("penguin");
    // The rider comes from behind without falling, so this is a knock and not a smash. The launch
    // is 45 forward and 10 up.
    PutRider(penguin, {0.0f, 0.5f, -1.0f}, {0.0f, 0.0f, 30.0f});
    penguin.HitByAvatar(*rider, nullptr);
    ASSERT_TRUE(penguin.Flying());
    const Vec3 launched = penguin.GetComponent<RigidBody>()->Velocity();
    // Against a living penguin this position and fall would be a smash. A second knock would show
    // too, as a launch of (0, -3.5, 0) in place of the first one.
    PutRider(penguin, {0.0f, 1.5f, 0.0f}, {0.0f, -9.0f, 0.0f});
    penguin.HitByAvatar(*rider, nullptr);
    EXPECT_TRUE(penguin.Object().ActiveSelf()) << "a dead penguin cannot be smashed again";
    EXPECT_TRUE(Near(penguin.GetComponent<RigidBody>()->Velocity(), launched, 0.5f));
    // The two waits end half a second before and half a second after the dead time, so vanishing
    // too early fails as well as vanishing too late.
    RunSeconds(penguin.deadTime - 0.5);
    EXPECT_TRUE(penguin.Object().ActiveSelf());
    RunSeconds(1.0);
    EXPECT_FALSE(penguin.Object().ActiveSelf());
}

TEST_F(PenguinsTest, ATouchedBombPenguinBlowsTheRiderAwayFromIt) {
    auto& bomb = Create<ItemTrapPenguinBomb>("penguinbomb");
    // The receiver reports the rider at the blast distance, not only when he touches the penguin's
    // body.
    EXPECT_FLOAT_EQ(bomb.playerCollisionReceiver->radius, bomb.explodingDistance);
    PutRider(bomb, {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    rider->GetTransform().SetRotation(Quat());
    bomb.HitByAvatar(*rider, nullptr);
    EXPECT_EQ(bomb.State(), ItemTrapPenguinBomb::PenguinState::Explode);
    const AvatarFlags& flags = *rider->GetFlags();
    EXPECT_EQ(flags.deathType, AvatarDeathType::Explode);
    // The rider stands 3 to the right of the bomb, so the push of 15 points to the right, away
    // from it. The lift of 5 and the 5 along his own forward direction come on top, which is why
    // his rotation is fixed beforehand.
    EXPECT_TRUE(Near(flags.ragdollImpactForce, Vec3(15.0f, 5.0f, 0.0f) + rider->GetTransform().Forward() * 5.0f));
    EXPECT_TRUE(Near(flags.ragdollImpactAngularVelocity, Vec3(0.0f, 20.0f, 0.0f)));
}

TEST_F(PenguinsTest, AnEskimoAimsAtANearRiderAndThrowsAfterTheSwing) {
    auto& eskimo = Create<ItemTrapEskimoSpear>("eskimospear");
    // The throwing distance varies between eskimos, from 30 to 40. The rider is put at 20, so he
    // is in range whatever value this one got.
    EXPECT_GE(eskimo.ThrowingDistanceWithNoise(), 30.0f);
    EXPECT_LE(eskimo.ThrowingDistanceWithNoise(), 40.0f);
    ASSERT_NE(eskimo.spearController, nullptr);
    const Spear& spear = *eskimo.spearController->spear;
    // The rider, standing well inside the throwing distance, is easily caught.
    rider->GetTransform().SetPosition(eskimo.GetTransform().Position() + Vec3(0.0f, 0.0f, 20.0f));
    rider->GetPhysics()->velocity = Vec3();
    RunFrames(2);
    EXPECT_EQ(eskimo.State(), ItemTrapEskimoSpear::EskimoState::Throwing);
    EXPECT_FALSE(spear.IsThrown()) << "the arm swings first";
    RunSeconds(0.3);
    EXPECT_EQ(eskimo.State(), ItemTrapEskimoSpear::EskimoState::PostThrow);
    // By now the spear may still be flying, may have hit the rider or may have stuck in the
    // ground. The last case is recognised by the layer, because a stuck spear no longer counts as
    // thrown.
    EXPECT_TRUE(spear.IsThrown() || spear.HasHitPlayer() || spear.Object().Layer() == LayerConstants::LAYER_DEFAULT);
}

/// The run's own items that keep their colliders out of the physics scene until a rider comes near.
class ColliderEnablerTest : public PenguinsTest {
protected:
    // Returns one flag per spike in a fixed order, so a whole mat can be compared in one check and
    // a failure shows which spike differs. The five children must exist under these names.
    static std::vector<bool> SpikesOn(const Item& mat) {
        std::vector<bool> on;
        for (const char* spike : {"Spike1", "Spike2", "Spike3", "Spike4", "Spike5"}) {
            on.push_back(mat.GetTransform().Find(spike)->Object().GetComponent<Collider>()->Enabled());
        }
        return on;
    }
};

TEST_F(ColliderEnablerTest, APooledMatKeepsItsSpikesOffUntilARiderEntersItsSphere) {
    const std::vector<bool> allOff(5, false);
    const std::vector<bool> allOn(5, true);
    // Fills the pool with two mats beforehand, one for each Create below, so that the test covers
    // instances made before their final placement is known.
    ItemPool::Instance()->PreInstantiateItem("impalermat", 2);
    auto& near = Create<Item>("impalermat", rider->GetTransform().Position() + Vec3(0.0f, 0.0f, 3.0f));
    // No frame has run since the placement, so the spikes must come on during the placing itself.
    // A rider who is already inside cannot be relied on to enter the sphere later.
    EXPECT_EQ(SpikesOn(near), allOn) << "placed with the rider inside its sphere";
    auto& far = Create<Item>("impalermat", rider->GetTransform().Position() + Vec3(0.0f, 0.0f, 500.0f));
    const auto& enabler = *far.GetTransform().Find("Enabler")->Object().GetComponent<ColliderEnabler>();
    EXPECT_EQ(SpikesOn(far), allOff) << "made during the fill, and nobody near when placed";
    ASSERT_TRUE(enabler.sphereCollider->Enabled());

    // The rider is 500 away from this mat, so his entry is reported by hand. It goes through his
    // own handler, the one that could also count the contact as a deadly hit.
    rider->OnVolumeEnter(*enabler.sphereCollider);
    EXPECT_EQ(SpikesOn(far), allOn) << "the rider went into the sphere";
    // The sphere has done its work once the spikes are on, and it switches itself off.
    EXPECT_FALSE(enabler.sphereCollider->Enabled());
    EXPECT_EQ(rider->GetFlags()->deathType, AvatarDeathType::None) << "the sphere is no part of the trap";
}

}  // namespace
}  // namespace vallundo
