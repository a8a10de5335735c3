/*
 * Tests the arithmetic behind the rider's movement: speed limits, braking, floor detection, yaw
 * limits, wall hits and the item colliders that wait for him. The fixture starts a run and rides a
 * tenth of a second, so a chunk hit and a running clock are there before each test body begins.
 * Most tests then write straight into the physics, the flags or the last chunk hit and call one
 * method with no frame between, which leaves the planted values as the method's input. Frames run
 * only where the clock has to advance or a trigger has to notice the rider.
 */
#include <cmath>

#include "avatar/events/transition_events.h"
#include "avatar/ride_fixture.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "items/collider_enabler.h"
#include "run/layer_constants.h"

namespace vallundo {
namespace {

/// The mover's arithmetic, on a rider standing still at the start of a track.
class MoverTest : public RideFixture {
protected:
    // Asserting on the chunk below makes sense only after this short ride, since that record is
    // filled while he rides.
    MoverTest() {
        Start();
        Ride(0.1);
    }
};

TEST_F(MoverTest, ClampVelocityKeepsTheSpeedWithinItsLimits) {
    struct Case {
        const char* what;
        Vec3 velocity;
        Vec3 expected;
    };
    // The bleed is a rate per second, so one call takes off one frame's worth. The 40.5 case ends
    // at 40 only because this amount is at least the half unit above the top speed.
    const float bleed = AvatarPhysics::OVERSPEED_BLEED * Time::DeltaTime();
    // The limits of 20 and 40 apply to the horizontal part, and the vertical part is handled apart
    // from it. For example {6, 0, 8} has length 10 and doubles to {12, 0, 16}, length 20, with its
    // direction kept. A sideways drift of 0.05 counts as standing still, so its direction is
    // dropped in favour of the forward vector.
    const Case cases[] = {
        {"within the limits", {0.0f, -3.0f, 30.0f}, {0.0f, -3.0f, 30.0f}},
        {"backwards turns round at the least speed", {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 20.0f}},
        {"backwards and fast keeps its speed", {0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 30.0f}},
        {"too slow speeds up the same way", {6.0f, 0.0f, 8.0f}, {12.0f, 0.0f, 16.0f}},
        {"at a standstill it goes forward", {0.05f, 2.0f, 0.0f}, {0.0f, 2.0f, 20.0f}},
        {"too fast only bleeds", {0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 50.0f - bleed}},
        {"far too fast never goes below the top", {0.0f, 0.0f, 40.5f}, {0.0f, 0.0f, 40.0f}},
        {"falling is capped", {0.0f, -100.0f, 30.0f}, {0.0f, -80.0f, 30.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 clamped = physics->ClampVelocity(c.velocity, FORWARD);
        // Each component is compared separately, so a failure shows whether the direction, the
        // speed or the fall went wrong.
        EXPECT_NEAR(clamped.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(clamped.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(clamped.z, c.expected.z, 1e-3f) << c.what;
    }
}

TEST_F(MoverTest, TheSprintsTopSpeedOutlastsTheSprintBySecond) {
    // A fresh run has no sprint behind it, early as it may start on the clock.
    ASSERT_LT(Time::GameTime(), 1.0f);
    EXPECT_EQ(physics->GetMaxSpeed(), 40.0f);
    // Moves the clock on, so that the stamps of 0.5 and 1.5 seconds ago set below do not fall
    // before the start of the run.
    Ride(1.5);
    flags->lastSprintTime = Time::GameTime() - 0.5f;
    EXPECT_EQ(physics->GetMaxSpeed(), 60.0f);
    flags->nitroFuel = 10.0f;
    // Nitro fuel raises the top by another 20 while the sprint still counts.
    EXPECT_EQ(physics->GetMaxSpeed(), 80.0f);
    flags->lastSprintTime = Time::GameTime() - 1.5f;
    // The fuel is still 10 here, so fuel alone does not raise the top speed: once the sprint is
    // more than a second old, both bonuses are gone.
    EXPECT_EQ(physics->GetMaxSpeed(), 40.0f);
}

TEST_F(MoverTest, BrakingSettlesExactlyAtTheBrakingMinimum) {
    machine->SwitchTo(ActionCode::BRAKING);
    physics->velocity = {0.0f, 0.0f, 10.3f};
    flags->brakingTime = 1.0f;
    // After a second of braking the deceleration is 30, so a step of 0.02 s would take off 0.6 and
    // leave 9.7. That is below the minimum of 10, so the result must stop at exactly 10.
    physics->BrakeForwardSpeed(FORWARD, 0.02f);
    EXPECT_EQ(physics->GetSpeed(), 10.0f);
    // The brake bites harder the longer it is held: 5 at first, 30 after a second.
    flags->brakingTime = 0.0f;
    EXPECT_EQ(physics->GetBrakeAcceleration(), 5.0f);
    flags->brakingTime = 0.5f;
    // Half a second gives the midpoint, (5 + 30) / 2 = 17.5, so the brake grows linearly.
    EXPECT_EQ(physics->GetBrakeAcceleration(), 17.5f);
}

TEST_F(MoverTest, TheFloorReachesHalfAMetreBeyondTheTracksEdge) {
    ASSERT_TRUE(physics->lastChunkBelowHitInfo.chunk);
    // A reference, not a copy: the writes below change the very record that IsOnFloor reads. No
    // frame runs in this test, so no new probe replaces them.
    TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    const float edge = hit.waypoint.halfWidth;
    hit.hitDistance = 0.1f;
    hit.hitPlatform = false;
    // The distance from the track's middle is signed, so the two sides are tried with opposite
    // signs: 0.45 beyond the edge is still floor, 0.55 is not.
    hit.pathTangetDistance = edge + 0.45f;
    EXPECT_TRUE(physics->IsOnFloor());
    hit.pathTangetDistance = -(edge + 0.55f);
    EXPECT_FALSE(physics->IsOnFloor());
    // On a platform the track's edge does not matter, so the same sideways distance now counts as
    // floor.
    hit.hitPlatform = true;
    EXPECT_TRUE(physics->IsOnFloor());
    // The height limit holds for platforms too: 0.1 above is standing, 0.25 is in the air.
    hit.hitDistance = 0.25f;
    EXPECT_FALSE(physics->IsOnFloor());
}

TEST_F(MoverTest, AYawTooFarFromTheTrackIsTurnedBack) {
    TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    ASSERT_TRUE(hit.chunk);
    hit.hitForward = FORWARD;
    avatar->GetTransform().SetRotation(AngleAxis(60.0f, UP));
    const Quat clamped = physics->ClampRotation(avatar->GetTransform().Rotation(), UP, FORWARD);
    // A yaw of 60 degrees is cut to 45, measured with its sign about the up axis, so a turn to the
    // wrong side would fail as well.
    EXPECT_NEAR(MathUtils::AngleSigned(FORWARD, clamped * FORWARD, UP), 45.0f, 0.01f);
    avatar->GetTransform().SetRotation(AngleAxis(-30.0f, UP));
    // A yaw of 30 degrees the other way is within the limit and has to come back unchanged.
    EXPECT_NEAR(Angle(physics->ClampRotation(avatar->GetTransform().Rotation(), UP, FORWARD), AngleAxis(-30.0f, UP)),
                0.0f, 0.01f);
}

}  // namespace
}  // namespace vallundo

namespace vallundo {
namespace {

TEST_F(MoverTest, AWallHitNeedsABlockASlowdownAndSomethingBigAhead) {
    Ride(2.0);
    EvnHitWall hitWall;
    hitWall.SetStateMachineRef(*machine);
    // The wall stands just ahead of him, and the cases switch it on and off rather than build it
    // anew.
    SceneObject& wall = PlaceBox(1.2f, 0.0f, {6.0f, 3.0f, 0.5f});
    struct Case {
        const char* what;
        bool simulated;
        CollisionFlags blocked;
        float speed;
        float recovering;
        bool wallThere;
        bool hits;
    };
    // The first case meets every condition, and each refused case changes just one of them, so a
    // failure names the condition at fault. The item's request overrides them all: it hits without
    // a block, at full speed, during recovery and with no wall there.
    const Case cases[] = {
        {"blocked and slowed before a wall", false, COLLIDED_SIDES, 5.0f, 0.0f, true, true},
        {"an item asks for it", true, COLLIDED_NONE, 40.0f, 1.0f, false, true},
        {"not blocked", false, COLLIDED_NONE, 5.0f, 0.0f, true, false},
        {"still fast", false, COLLIDED_SIDES, 16.5f, 0.0f, true, false},
        {"still recovering from the last one", false, COLLIDED_SIDES, 5.0f, 1.0f, true, false},
        {"nothing big ahead", false, COLLIDED_SIDES, 5.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        wall.SetActive(c.wallThere);
        physics->simulateHitWall = c.simulated;
        physics->lastMoveCollisionFlags = c.blocked;
        // The speed is laid along the track's own direction, so that all of it counts as speed
        // towards the wall.
        physics->velocity = physics->lastChunkBelowHitInfo.hitForward * c.speed;
        flags->hitRecoveryTime = c.recovering;
        EXPECT_EQ(hitWall.Check(), c.hits) << c.what;
    }
}

/// An item whose solid collider waits, switched off, for a rider to come near its detection sphere.
ColliderEnabler& PlaceSkippedItem(Vec3 position) {
    SceneObject& item = CreateObject("SkippedItem");
    item.GetTransform().SetPosition(position);
    Ref<Collider> solid = &item.AddComponent<BoxCollider>();
    // The detection sphere is a child of the item, so moving the item later in the test takes the
    // sphere along.
    SceneObject& detection = CreateObject("Detection", &item.GetTransform());
    detection.SetLayer(LayerConstants::LAYER_COLLIDER_ENABLER);
    SphereCollider& sphere = detection.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    ColliderEnabler& enabler = item.AddComponent<ColliderEnabler>();
    enabler.colliders = {solid};
    enabler.sphereCollider = &sphere;
    // Comes last, because the list of colliders has to be filled before they can be switched off.
    enabler.DisableColliders();
    return enabler;
}

TEST_F(MoverTest, ItemsSkippedWhileTheControllerWasOffTurnSolidNearHim) {
    const Vec3 rider = Position();
    const ColliderEnabler& near = PlaceSkippedItem(rider + Vec3{1.5f, 0.0f, 0.0f});
    const ColliderEnabler& far = PlaceSkippedItem(rider + Vec3{0.0f, 0.0f, 4.0f});
    // Switching the controller off and on again is what starts the search for items nearby. No
    // frame runs before the checks, so the near item must turn solid inside the enabling call
    // itself.
    physics->DisableCharController();
    physics->EnableCharController();
    EXPECT_TRUE(physics->IsCharControllerEnabled());
    EXPECT_TRUE(near.CollidersEnabled());
    EXPECT_FALSE(far.CollidersEnabled());
    // Already on, it searches nothing; the item turns solid only as he enters its detection sphere.
    ColliderEnabler& later = PlaceSkippedItem(rider + Vec3{-1.5f, 0.0f, 0.0f});
    physics->EnableCharController();
    EXPECT_FALSE(later.CollidersEnabled());
    later.GetTransform().SetPosition(Position());
    // The overlap is noticed by the physics and not by the move, so frames have to pass before the
    // check.
    RunFrames(2);
    EXPECT_TRUE(later.CollidersEnabled());
}

}  // namespace
}  // namespace vallundo
