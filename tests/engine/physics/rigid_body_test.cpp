/*
 * Drives the physics engine through short scenes and checks where bodies come to rest, which
 * contacts are reported and whether joints hold. MakeLimb hangs a jointed capsule on a body, and
 * MakeFigure chains such limbs on a trunk. A test sets its bodies up, advances time in steps of
 * 0.02 s, then reads places through PlaceOf. PlaceOf and the Make helpers use test coordinates,
 * while a position written straight to a transform goes through At().
 */
#include "engine/base/allocations.h"
#include "engine/math/random.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_fixture.h"

namespace vallundo {
namespace {

class BodyTest : public PhysicsFixture {
protected:
    /// Its collider is on a child, as a ragdoll's are.
    template <class Form = SphereCollider>
    RigidBody& MakeBody(std::string_view name, Vec3 position) {
        auto& body = Make<RigidBody>(name, position);
        CreateObject(name, &body.GetTransform()).AddComponent<Form>();
        return body;
    }

    /// A thin capsule from its joint to `reach`, nested in the limb that it hangs on.
    RigidBody& MakeLimb(RigidBody& parent, Vec3 offset, Vec3 reach) {
        RigidBody& limb = MakeBody<CapsuleCollider>("Limb", PlaceOf(parent) + offset);
        auto& capsule = *limb.GetComponentInChildren<CapsuleCollider>();
        capsule.SetCenter(reach * 0.5f);
        capsule.SetRadius(0.07f);
        capsule.SetHeight(Length(reach));
        capsule.SetDirection(reach.x != 0.0f ? 0 : 1);
        limb.GetTransform().SetParent(&parent.GetTransform());
        auto& joint = limb.Object().AddComponent<CharacterJoint>();
        joint.SetConnectedBody(&parent);
        // Twist is free from the rest pose to 80 degrees on one side only. The limit of -80 here
        // reads as +80 in TwistOf.
        joint.LowTwistLimit = -80.0f;
        joint.HighTwistLimit = 0.0f;
        joint.Swing1Limit = 0.0f;
        return limb;
    }

    /// A trunk and four limbs of three links each.
    RigidBody& MakeFigure(Vec3 position) {
        RigidBody& trunk = MakeBody<BoxCollider>("Trunk", position);
        trunk.GetComponentInChildren<BoxCollider>()->SetSize({0.4f, 0.5f, 0.3f});
        trunk.SetMass(2.0f);
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 arm(side * 0.3f, 0.0f, 0.0f);
            const Vec3 leg = DOWN * 0.3f;
            // The innermost call makes the link next to the trunk. Each outer one starts where the
            // last link ends, since its offset equals that link's reach: the right arm's joints
            // lie at x = 0.22, 0.52 and 0.82.
            MakeLimb(MakeLimb(MakeLimb(trunk, {side * 0.22f, 0.2f, 0.0f}, arm), arm, arm), arm, arm);
            MakeLimb(MakeLimb(MakeLimb(trunk, {side * 0.12f, -0.27f, 0.0f}, leg), leg, leg), leg, leg);
        }
        trunk.Object().SetLayerDeep(*LayerNamed("Ragdoll"));
        return trunk;
    }

    static float TwistOf(const Component& limb) {
        const Quat turn = limb.GetTransform().LocalRotation();
        // Both signs of a quaternion mean the same rotation, so the raw angle can be a full turn
        // off: 30 degrees may come out as -330, which DeltaAngle folds back to 30.
        return DeltaAngle(0.0f, 2.0f * std::atan2(turn.x, turn.w) * RAD_TO_DEG);
    }
};

RUN_NEAR_AND_FAR(BodyTest);

TEST_P(BodyTest, FallsTouchesSleepsAndWakesWhenTheFloorGoes) {
    MeshCollider& floor = MakeSheet("Floor", ZERO);
    TouchLog& floorLog = floor.Object().AddComponent<TouchLog>();
    RigidBody& crate = MakeBody<BoxCollider>("Crate", {0.0f, 3.0f, 0.0f});
    TouchLog& log = crate.Object().AddComponent<TouchLog>();
    RunSeconds(4.0);
    EXPECT_THAT(PlaceOf(crate), LiesAt(Vec3(0.0f, 0.5f, 0.0f), 0.1f));
    EXPECT_TRUE(crate.IsSleeping());
    // The log writes "(" when a touch begins and ")" when it ends. Take empties it, so the later
    // check can ask for exactly one entry.
    EXPECT_THAT(log.Take(), testing::EndsWith("(Floor"));
    EXPECT_THAT(log.LastNormal, LiesAt(UP, 0.01f));
    EXPECT_THAT(floorLog.LastNormal, LiesAt(DOWN, 0.01f));
    // A sleeping body still gets one stay report in each step.
    log.Stays = 0;
    RunSteps(5);
    EXPECT_EQ(log.Stays, 5);

    // Moving the floor must wake the crate. One second of free fall then gives a speed equal to
    // gravity's own figure.
    floor.GetTransform().SetPosition(At(0.0f, -50.0f, 0.0f));
    RunSeconds(1.0);
    EXPECT_EQ(log.Take(), ")Floor");
    EXPECT_NEAR(crate.Velocity().y, Physics::Gravity().y, 0.3f);
}

TEST_P(BodyTest, ObeysItsSettings) {
    RigidBody& body = MakeBody("Ball", ZERO);
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // A force lasts for one step: 100 / 2 * 0.02 s = 1 m/s along x. An acceleration leaves out the
    // mass: 100 * 0.02 s = 2 m/s along y. The second step must add nothing to either.
    body.AddForce(RIGHT * 100.0f);
    body.AddAcceleration(UP * 100.0f);
    body.SetAngularVelocity(UP * 1e6f);
    RunSteps(2);
    EXPECT_THAT(body.Velocity(), LiesAt(Vec3(1.0f, 2.0f, 0.0f), 1e-4f));
    EXPECT_THAT(body.AngularVelocity(), LiesAt(UP * 7.0f, 0.02f));

    body.Drag = 1.0f;
    body.SetFreezeRotation(true);
    body.GetTransform().SetPose(At(0.0f, 0.0f, 50.0f), NO_ROTATION);
    // Fifty steps are one second, so a drag of 1 leaves exp(-1) = 0.37 of the speed. The way
    // covered is 1 - 0.37 = 0.63 m along x and twice that along y.
    RunSteps(50);
    EXPECT_NEAR(body.Velocity().x, std::exp(-1.0f), 0.01f);
    EXPECT_THAT(PlaceOf(body), LiesAt(Vec3(0.63f, 1.26f, 50.0f), 0.02f));
    EXPECT_LT(Angle(body.GetTransform().Rotation(), NO_ROTATION), 0.1f);

    body.SetKinematic(true);
    body.SetUseGravity(true);
    const Vec3 held = PlaceOf(body);
    RunSteps(5);
    EXPECT_EQ(PlaceOf(body), held);
    body.SetKinematic(false);
    // 50 m/s for one step is 1 m, from z = 50 to 51.
    body.SetVelocity(FORWARD * 50.0f);
    RunSteps();
    EXPECT_NEAR(PlaceOf(body).z, 51.0f, 0.03f);
}

TEST_P(BodyTest, ABouncyBodyHopsOffTheFloorAndADeadOneStays) {
    MakeSheet("Floor", ZERO);
    RigidBody& lump = MakeBody<BoxCollider>("Lump", {0.0f, 3.0f, 0.0f});
    RigidBody& ball = MakeBody<BoxCollider>("Ball", {5.0f, 3.0f, 0.0f});
    ball.Bounciness = 0.6f;
    // The highest that each centre goes once it has been down on the floor.
    const float floorHeight = 0.6f;
    // Below zero means not yet landed. The first dip under floorHeight starts the record, so the
    // starting height of 3 does not count.
    float lumpTop = -1.0f;
    float ballTop = -1.0f;
    for (int step = 0; step < 100; ++step) {
        RunSteps();
        if (lumpTop >= 0.0f || PlaceOf(lump).y < floorHeight) {
            lumpTop = std::max(lumpTop, PlaceOf(lump).y);
        }
        if (ballTop >= 0.0f || PlaceOf(ball).y < floorHeight) {
            ballTop = std::max(ballTop, PlaceOf(ball).y);
        }
    }
    EXPECT_LT(lumpTop, floorHeight) << "no bounce: it stops on the floor";
    // Rebound height goes with the square of the bounciness: 0.6 * 0.6 * 2.5 m = 0.9 m, which
    // lifts the centre from 0.5 to about 1.4.
    EXPECT_GT(ballTop, 1.2f) << "it springs back up, by about a third of its 2.5 m drop";
    EXPECT_LT(ballTop, 2.0f);
    RunSeconds(4.0);
    EXPECT_NEAR(PlaceOf(ball).y, 0.5f, 0.01f);
    EXPECT_LT(Length(ball.Velocity()), 0.01f) << "it settles at last";
}

TEST_P(BodyTest, ANestedBodyKeepsItsOwnPlaceInTheWorld) {
    MakeSheet("Floor", ZERO);
    RigidBody& board = MakeBody<BoxCollider>("Board", {0.0f, 0.5f, 0.0f});
    RigidBody& foot = MakeBody("Foot", {0.0f, 5.0f, 0.0f});
    board.GetTransform().SetParent(&foot.GetTransform());
    foot.SetUseGravity(false);
    // In 4 s the parent flies 12 m and turns, so a board that followed its transform would end up
    // far away.
    foot.SetVelocity(RIGHT * 3.0f);
    foot.SetAngularVelocity(FORWARD * 2.0f);
    RunSeconds(4.0);
    EXPECT_TRUE(board.IsSleeping());
    EXPECT_THAT(PlaceOf(board), LiesAt(Vec3(0.0f, 0.5f, 0.0f), 0.02f));
}

TEST_P(BodyTest, PassesIgnoredPairsAndLayersThatDoNotMeet) {
    MakeSheet("Floor", ZERO);
    RigidBody& ball = MakeBody("Ball", {0.0f, 6.0f, 0.0f});
    // The ball falls along x = z = 0. It passes the shelf as an ignored pair and the button by its
    // layer, then comes to rest in the very place of the twin, which it ignores too.
    Physics::IgnoreCollision(*ball.GetComponentInChildren<Collider>(), MakeBox("Shelf", {0.0f, 4.0f, 0.0f}, ONE));
    MakeBox("Button", {0.0f, 2.0f, 0.0f}, ONE).Object().SetLayer(*LayerNamed("GUI"));
    RigidBody& twin = MakeBody("Twin", {0.0f, 0.5f, 0.0f});
    Physics::IgnoreCollision(*ball.GetComponentInChildren<Collider>(), *twin.GetComponentInChildren<Collider>());
    RunSeconds(2.0);
    EXPECT_THAT(PlaceOf(ball), LiesAt(Vec3(0.0f, 0.5f, 0.0f), 0.05f));
}

TEST_P(BodyTest, AFastTriggerNoticesAThinMesh) {
    MakeSheet("Floor", ZERO);
    RigidBody& spear = MakeBody<BoxCollider>("Spear", {0.3f, 3.1f, 0.2f});
    auto& tip = *spear.GetComponentInChildren<BoxCollider>();
    tip.SetSize(ONE * 0.1f);
    tip.SetTrigger(true);
    TouchLog& log = spear.Object().AddComponent<TouchLog>();
    // This is 0.9 m in a step for a box of 0.1 m. The centre jumps from about 0.4 above the sheet
    // to 0.5 below it, so no step ends with the two overlapping.
    spear.SetVelocity(DOWN * 45.0f);
    RunSteps(8);
    EXPECT_EQ(log.Take(), "+Floor-Floor");
}

TEST_P(BodyTest, AFigureThrownAtTheGroundStaysWholeAndAboveIt) {
    MakeSheet("Ground", ZERO, NO_ROTATION, 30.0f);
    RandomSource random(7);
    float widestGap = 0.0f;
    for (int trial = 0; trial < 12; ++trial) {
        RigidBody& trunk = MakeFigure({0.0f, random.Range(3.0f, 5.0f), 0.0f});
        const std::vector<RigidBody*> links = trunk.GetComponentsInChildren<RigidBody>();
        std::vector<Vec3> sockets;
        const Vec3 velocity = Euler(random.Range(20.0f, 90.0f), random.Range(0.0f, 360.0f), 0.0f) * FORWARD * 80.0f;
        trunk.GetTransform().SetRotation(random.Rotation());
        for (RigidBody* link : links) {
            // 80 m/s is 1.6 m in a step, many times the limbs' radius of 0.07.
            link->SetVelocity(velocity);
            sockets.push_back(link->GetTransform().LocalPosition());
        }
        for (int step = 0; step < 150; ++step) {
            RunSteps();
            // Link 0 is the trunk, which has no socket to stay in. The bounds are loose during the
            // tumble and tight after it.
            for (std::size_t i = 1; i < links.size(); ++i) {
                ASSERT_GT(PlaceOf(*links[i]).y, -0.3f) << "trial " << trial << ", step " << step;
                widestGap = std::max(widestGap, Distance(links[i]->GetTransform().LocalPosition(), sockets[i]));
            }
        }
        for (std::size_t i = 1; i < links.size(); ++i) {
            EXPECT_GT(PlaceOf(*links[i]).y, -0.02f) << trial;
            EXPECT_THAT(links[i]->GetTransform().LocalPosition(), LiesAt(sockets[i], 0.04f)) << trial;
            EXPECT_THAT(TwistOf(*links[i]), testing::AllOf(testing::Gt(-15.0f), testing::Lt(95.0f))) << trial;
        }
        // Clears the ground for the next trial. It comes last because links holds plain pointers
        // into this figure.
        DestroyImmediate(&trunk.Object());
    }
    EXPECT_LT(widestGap, 0.25f);
}

TEST_P(BodyTest, AFallenFigureComesToRestWithoutAllocating) {
    MakeSheet("Ground", ZERO, Euler(15.0f, 0.0f, 0.0f));
    RigidBody& trunk = MakeFigure({0.0f, 2.0f, 0.0f});
    RunSteps(50);
    // The first second may still allocate. From here on the count must not move, neither while the
    // figure slides nor as it falls asleep.
    const std::int64_t before = AllocationCount();
    RunSeconds(8.0);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(trunk.IsSleeping());
}

TEST_P(BodyTest, AKneeFoldsOneWayFromItsRestPose) {
    RigidBody& thigh = MakeBody("Thigh", ZERO);
    thigh.SetKinematic(true);
    RigidBody& shin = MakeLimb(thigh, DOWN, DOWN * 0.4f);
    shin.SetUseGravity(false);
    // Posed after the joint was made, as a ragdoll is.
    shin.GetTransform().SetLocalRotation(Euler(30.0f, 0.0f, 0.0f));
    // The stops count from the pose in which the joint was made, not from the 30 degrees set
    // later; otherwise they would read 110 and 30.
    for (const auto& [push, stop] : {std::pair(1.0f, 80.0f), {-1.0f, 0.0f}}) {
        for (int step = 0; step < 50; ++step) {
            shin.AddTorque(RIGHT * push);
            RunSteps();
        }
        EXPECT_NEAR(TwistOf(shin), stop, 2.0f);
    }
}

TEST_P(BodyTest, AWeldHoldsToTheWorldOrFollowsABodyUntilThatIsDestroyed) {
    RigidBody& hanging = MakeBody("Hanging", {9.0f, 0.0f, 0.0f});
    hanging.Object().AddComponent<FixedJoint>();
    RigidBody& stake = MakeBody("Stake", ZERO);
    stake.SetKinematic(true);
    RigidBody& staked = MakeBody("Staked", {0.4f, 0.0f, 0.0f});
    auto& weld = staked.Object().AddComponent<FixedJoint>();
    weld.SetConnectedBody(&stake);
    RunSeconds(3.0);
    for (int step = 1; step <= 20; ++step) {
        // Half a metre in each of 20 steps takes the stake to z = 10, and the welded body must
        // keep up at 25 m/s.
        stake.GetTransform().SetPosition(At(0.0f, 0.0f, static_cast<float>(step) * 0.5f));
        RunSteps();
    }
    EXPECT_THAT(PlaceOf(hanging), LiesAt(Vec3(9.0f, 0.0f, 0.0f), 0.01f));
    EXPECT_THAT(PlaceOf(staked), LiesAt(Vec3(0.4f, 0.0f, 10.0f), 0.02f));

    DestroyImmediate(&stake.Object());
    RunSeconds(1.0);
    // The weld outlives its partner but must not turn into one that holds to the world, as the
    // hanging body's does, so the body falls.
    EXPECT_EQ(weld.ConnectedBody(), nullptr);
    EXPECT_LT(PlaceOf(staked).y, -4.0f);
}

TEST_P(BodyTest, AContactMayTearAJointOrDestroyTheWholeFigure) {
    MakeSheet("Ground", ZERO);
    // A Ref tests false once its object is gone, which the last check relies on.
    const Ref<RigidBody> trunk = &MakeFigure({0.0f, 2.0f, 0.0f});
    int torn = 0;
    for (Joint* joint : trunk->GetComponentsInChildren<Joint>()) {
        joint->Object().AddComponent<TouchLog>().Reaction = [&torn, held = Ref(joint)](Collider&) {
            // A further touch may call this when the joint is already gone, so each joint is
            // counted once.
            torn += held ? 1 : 0;
            DestroyImmediate(held.Get());
        };
    }
    trunk->Object().AddComponent<TouchLog>().Reaction = [&trunk](Collider& other) {
        if (other.Object().Name() == "Ground") {
            DestroyImmediate(&trunk->Object());
        }
    };
    RunSeconds(3.0);
    EXPECT_GT(torn, 1);
    EXPECT_FALSE(trunk);
}

}  // namespace
}  // namespace vallundo
