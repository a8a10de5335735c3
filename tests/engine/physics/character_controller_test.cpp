/*
 * Drives a character controller through free space, floors, walls, steps, ceilings and triggers,
 * and checks where each move ends, which sides it reports and what the TouchLog on the same object
 * hears. Move resolves solid hits at once, so flags, position and "!" entries can be read straight
 * after it, while trigger entries are read after RunSteps. The tests run at the origin and far
 * out, where float rounding is coarse, so expected places are either relative to that place or
 * computed from the rider's own position.
 */
#include "engine/physics/character_controller.h"

#include "engine/base/allocations.h"
#include "engine/math/random.h"
#include "engine/physics/physics_fixture.h"

namespace vallundo {
namespace {

// The capsule's centre is 1 m above its lower end, and the controller keeps a skin of 0.03 m
// between itself and what it rests on.
constexpr float RESTING_HEIGHT = 1.03f;
constexpr float CLOSE = 0.01f;

class ControllerTest : public PhysicsFixture {
protected:
    CharacterController& rider = Make<CharacterController>("Rider", {0.0f, RESTING_HEIGHT, 0.0f});
    // Must stay declared after rider, since members are initialised in that order and this one is
    // added to the rider's object.
    TouchLog& log = rider.Object().AddComponent<TouchLog>();

    // Includes the place the test runs at. Put takes a position relative to that place and PlaceOf
    // returns one, so Position is to be compared with At or with earlier values of itself.
    Vec3 Position() const { return rider.GetTransform().Position(); }
    void Put(Vec3 position) { rider.GetTransform().SetPosition(GetParam() + position); }

    // Returns the flags of the last move alone, which tells whether the rider is still blocked at
    // the end. With a count of 0 that is COLLIDED_NONE.
    CollisionFlags MoveOften(int count, Vec3 displacement) {
        CollisionFlags flags = COLLIDED_NONE;
        for (int i = 0; i < count; ++i) {
            flags = rider.Move(displacement);
        }
        return flags;
    }

    BoxCollider& MakeTrigger(std::string_view name, Vec3 position, Vec3 size) {
        BoxCollider& box = MakeBox(name, position, size);
        box.SetTrigger(true);
        return box;
    }
};

RUN_NEAR_AND_FAR(ControllerTest);

TEST_P(ControllerTest, EndsExactlyOnTargetWhenFree) {
    RandomSource random(1);
    for (int i = 0; i < 200; ++i) {
        const Vec3 displacement = random.InsideUnitSphere() * 2.5f;
        // The same float sum that a free move should make, so it can be compared exactly, even far
        // out where the sum is rounded.
        const Vec3 target = Position() + displacement;
        ASSERT_EQ(rider.Move(displacement), COLLIDED_NONE);
        ASSERT_EQ(Position(), target);
    }
}

TEST_P(ControllerTest, RidesTwoKilometresOfCurvedSeamedFloorWithNoSidewaysError) {
    const auto bend = [](float z) { return 40.0f * std::sin(z / 130.0f); };
    const auto height = [&](float x, float z) {
        return -0.3f * z + 6.0f * std::sin(z / 17.0f) + 0.03f * Square(x - bend(z));
    };
    // A chunk has 20 rows of 3 m, so each begins where the one before ends, 60 m on. Its 12
    // columns reach 15 m to either side, enough for a weave of 10 m.
    for (float start = -20.0f; start < 2100.0f; start += 60.0f) {
        const Vec3 origin(bend(start), height(bend(start), start), start);
        const Quat turn = Euler(0.0f, start, 0.0f);
        MakeGrid("Chunk", origin, turn, 12, 20, [&](int column, int row) {
            const float z = start + static_cast<float>(row) * 3.0f;
            const float x = bend(z) + static_cast<float>(column - 6) * 2.5f;
            // Takes the pose back out of the vertex. Neighbouring chunks therefore describe the
            // same edge with different turns, and their seams match only up to rounding.
            return Inverse(turn) * (Vec3(x, height(x, z), z) - origin);
        });
    }
    rider.Move(ZERO);
    // The log appends to a string at every hit, which would be counted as allocations. It must not
    // be used after this.
    DestroyImmediate(&log);
    std::int64_t allocations = 0;
    int floorHits = 0;
    for (float z = 1.6f; z < 2000.0f; z += 1.6f) {
        // Weaves across the banks, aiming a little into the floor.
        const float x = bend(z) + 10.0f * std::sin(z / 23.0f);
        // Resting height is 1.03 m above the floor, so 0.95 m aims about 8 cm too low and makes
        // the floor push back in nearly every move.
        const Vec3 displacement = At(x, height(x, z) + 0.95f, z) - Position();
        const Vec3 target = Position() + displacement;
        const std::int64_t allocationsBefore = AllocationCount();
        const CollisionFlags flags = rider.Move(displacement);
        // The first step that meets the floor may set up the physics' own scratch space, once; the ride after it
        // must not allocate.
        if (z > 1.6f) {
            allocations += AllocationCount() - allocationsBefore;
        }
        ASSERT_EQ(WithY(Position(), 0.0f), WithY(target, 0.0f)) << z;
        // The floor may only lift the rider above its target, never let it sink below.
        ASSERT_THAT(Position().y - target.y, testing::AllOf(testing::Ge(0.0f), testing::Lt(0.5f))) << z;
        ASSERT_EQ(flags & COLLIDED_SIDES, 0) << z;
        floorHits += flags == COLLIDED_BELOW ? 1 : 0;
    }
    // The ride has about 1250 moves, so this asks for nearly unbroken contact with the floor.
    EXPECT_GT(floorHits, 1200);
    EXPECT_EQ(allocations, 0);
}

TEST_P(ControllerTest, BlockedHeadOnItNeitherCreepsNorRecoils) {
    for (const float yaw : {0.0f, 37.0f, 200.0f}) {
        const Quat turn = Euler(0.0f, yaw, 0.0f);
        // Forward tips downwards, so the rider runs downhill into each obstacle.
        const Quat slope = turn * Euler(20.0f, 0.0f, 0.0f);
        const Vec3 ahead = slope * FORWARD;
        // In turn: a box only 2 cm thick, an upright sheet, a sheet leaning away that is too steep
        // to climb, and an overhang. The sheets' fronts face the rider.
        const std::function<Collider&()> obstacles[] = {
            [&]() -> Collider& {
                return MakeBox("Wall", ahead * 6.0f, {20.0f, 20.0f, 0.02f}, turn);
            },
            [&]() -> Collider& { return MakeSheet("Wall", ahead * 6.0f, turn * Euler(-90.0f, 0.0f, 0.0f)); },
            [&]() -> Collider& { return MakeSheet("Wall", ahead * 6.0f, turn * Euler(-70.0f, 0.0f, 0.0f)); },
            [&]() -> Collider& { return MakeSheet("Wall", ahead * 6.0f, turn * Euler(-110.0f, 0.0f, 0.0f)); },
        };
        Collider& floor = MakeSheet("Floor", ZERO, slope);
        for (const auto& make : obstacles) {
            SCOPED_TRACE(fmt::format("yaw {}, obstacle {}", yaw, &make - obstacles));
            Collider& wall = make();
            Put(slope * UP * 1.1f);
            const Vec3 displacement = ahead * 2.5f + DOWN * 0.1f;
            // Five moves ask for 12.5 m, but the wall stands at 6 m, so the rider is blocked well
            // before the last one.
            MoveOften(5, displacement);
            const Vec3 stop = Position();
            EXPECT_THAT(Dot(PlaceOf(rider), ahead), testing::AllOf(testing::Gt(4.0f), testing::Lt(6.0f)));
            for (int i = 0; i < 20; ++i) {
                // Empties the log, so that the entry checked below belongs to this move.
                log.Take();
                ASSERT_NE(rider.Move(displacement) & COLLIDED_SIDES, 0);
                // Far out this is finer than one float step, so there the rider must not move at
                // all.
                ASSERT_THAT(Position(), LiesAt(stop, 1e-5f));
                ASSERT_THAT(log.Take(), testing::HasSubstr("!Wall"));
            }
            // Otherwise this wall would still stand in front of the next obstacle.
            DestroyImmediate(&wall.Object());
        }
        DestroyImmediate(&floor.Object());
    }
}

TEST_P(ControllerTest, AGrazeSlidesAlongTheWallWithoutSnagging) {
    const Quat turn = Euler(0.0f, 25.0f, 0.0f);
    const Vec3 along = turn * FORWARD;
    const Vec3 toWall = turn * RIGHT;
    MakeSheet("Floor", ZERO, NO_ROTATION, 8.0f);
    MakeSheet("Wall", toWall, turn * Euler(0.0f, 0.0f, 90.0f));
    // Each wall sheet is 80 m long, so the two meet 40 m along. The 70 moves cover 112 m, pass
    // that seam and end before 120 m.
    MakeSheet("Wall", toWall + along * 80.0f, turn * Euler(0.0f, 0.0f, 90.0f));
    for (int i = 0; i < 70; ++i) {
        const Vec3 before = Position();
        // Every other move runs parallel, within a rounding error of the skin.
        rider.Move(along * 1.6f + toWall * (i % 2 == 0 ? 0.5f : 0.0f) + DOWN * 0.05f);
        ASSERT_NEAR(Dot(Position() - before, along), 1.6f, CLOSE) << i;
        // The wall is 1 m away, so 0.485 leaves 0.515 m to it: between the radius of 0.5 and the
        // radius plus skin of 0.53.
        ASSERT_NEAR(Dot(PlaceOf(rider), toWall), 0.485f, 0.02f) << "within its skin at move " << i;
    }
}

TEST_P(ControllerTest, SlidesRoundATrunkAndStopsInACorner) {
    auto& trunk = Make<CapsuleCollider>("Trunk", {0.6f, 0.0f, 3.0f});
    trunk.SetHeight(10.0f);
    MoveOften(6, FORWARD);
    EXPECT_GT(PlaceOf(rider).z, 5.0f);
    // Both radii and the skin add up to 1.03 m, and 0.6 - 1.03 = -0.43.
    EXPECT_LT(PlaceOf(rider).x, -0.42f);

    // The two walls cross at z = 20 and form a wedge that narrows in the direction of travel.
    MakeBox("Left", {0.0f, 0.0f, 20.0f}, {30.0f, 9.0f, 0.1f}, Euler(0.0f, 60.0f, 0.0f));
    MakeBox("Right", {0.0f, 0.0f, 20.0f}, {30.0f, 9.0f, 0.1f}, Euler(0.0f, -60.0f, 0.0f));
    MoveOften(30, FORWARD);
    const Vec3 stop = Position();
    EXPECT_EQ(MoveOften(5, FORWARD), COLLIDED_SIDES);
    EXPECT_EQ(Position(), stop);
    // The distance to a wall turned by 60 degrees is half the distance to the corner. Radius, skin
    // and half the wall's thickness make 0.5 + 0.03 + 0.05 = 0.58, hence the factor of 2.
    EXPECT_NEAR(PlaceOf(rider).z, 20.0f - 0.58f * 2.0f, CLOSE);
}

TEST_P(ControllerTest, ClimbsLowStepsOnly) {
    MakeSheet("Floor", ZERO);
    for (const auto& [height, climbs] : {std::pair(0.1f, true), {0.29f, true}, {0.33f, false}, {0.6f, false}}) {
        // The box is centred on the floor, so its top is at the height under test and its front
        // face at z = 2.
        BoxCollider& step = MakeBox("Step", {0.0f, 0.0f, 12.0f}, {9.0f, height * 2.0f, 20.0f});
        for (const float pace : {0.05f, 1.6f}) {
            Put({0.0f, RESTING_HEIGHT, 0.0f});
            // Both paces cover 8 m, in 160 small moves or 5 long ones. Climbing must not depend on
            // the length of a move.
            MoveOften(RoundToInt(8.0f / pace), {0.0f, -0.05f, pace});
            EXPECT_EQ(PlaceOf(rider).z > 7.8f, climbs) << height << " at " << pace;
            EXPECT_NEAR(PlaceOf(rider).y, RESTING_HEIGHT + (climbs ? height : 0.0f), CLOSE) << height << " at " << pace;
        }
        DestroyImmediate(&step.Object());
    }
}

TEST_P(ControllerTest, ClimbsSlopesUpToTheLimitAndSlidesDownSteeperOnes) {
    MakeSheet("Floor", ZERO);
    for (const auto& [degrees, climbs] : {std::pair(30.0f, true), {58.0f, true}, {62.0f, false}, {80.0f, false}}) {
        MeshCollider& ramp = MakeSheet("Ramp", {0.0f, 0.0f, 2.0f}, Euler(-degrees, 0.0f, 0.0f));
        Put({0.0f, RESTING_HEIGHT, 0.0f});
        MoveOften(4, FORWARD * 2.5f);
        // A climbable ramp may not shorten the way forward: four moves of 2.5 m have to give the
        // full 10 m.
        EXPECT_EQ(PlaceOf(rider).z > 9.9f, climbs) << degrees;
        EXPECT_EQ(PlaceOf(rider).y > RESTING_HEIGHT + CLOSE, climbs) << degrees;

        // Dropped onto the ramp, the rider must stay near z = 2.5 where it could climb, and slide
        // back towards the foot where it could not.
        Put({0.0f, 12.0f, 2.5f});
        MoveOften(30, DOWN);
        EXPECT_EQ(PlaceOf(rider).z < 2.4f, !climbs) << degrees;
        DestroyImmediate(&ramp.Object());
    }
}

TEST_P(ControllerTest, ReportsCeilingsAndIsNotSteeredByThem) {
    MakeSheet("Roof", {0.0f, 3.0f, 0.0f}, Euler(10.0f, 0.0f, 170.0f));
    const Vec3 target = Position() + Vec3(0.0f, 2.0f, 1.0f);
    EXPECT_EQ(rider.Move({0.0f, 2.0f, 1.0f}), COLLIDED_ABOVE);
    // The tilted roof cuts the height of the move and leaves the sideways part exact.
    EXPECT_EQ(WithY(Position(), 0.0f), WithY(target, 0.0f));
    EXPECT_EQ(log.Take(), "!Roof");
    EXPECT_LT(log.LastNormal.y, -0.9f);
}

TEST_P(ControllerTest, PushesOutOfRealPenetrationOnly) {
    MakeSheet("Floor", ZERO);
    // At 1.0 and 1.01 the capsule is within its skin but not inside the floor, so it keeps its
    // height. At 0.8 and 0.2 it overlaps and is lifted to rest at 1.03.
    for (const auto& [from, to] : {std::pair(1.0f, 1.0f), {1.01f, 1.01f}, {0.8f, 1.03f}, {0.2f, 1.03f}}) {
        Put({0.0f, from, 0.0f});
        rider.Move(FORWARD);
        EXPECT_THAT(PlaceOf(rider), LiesAt(Vec3(0.0f, to, 1.0f), 0.004f)) << from;
    }
    MakeBox("Door", {0.7f, 1.0f, 1.0f}, {2.0f, 6.0f, 6.0f});
    // Even a move of zero resolves an overlap. The door's face is at 0.7 - 1 = -0.3, and radius
    // plus skin put the rider at -0.83.
    EXPECT_EQ(rider.Move(ZERO), COLLIDED_SIDES);
    EXPECT_NEAR(PlaceOf(rider).x, -0.83f, CLOSE);
}

TEST_P(ControllerTest, NeverEndsInsideASolidNorLeavesAClutteredRoom) {
    constexpr float HALF_ROOM = 7.0f;
    RandomSource random(3);
    for (const Vec3& inward : {UP, DOWN, LEFT, RIGHT, FORWARD, BACK}) {
        // Each sheet lies opposite to its inward direction and faces the middle. A sheet stops
        // only what comes from its front.
        MakeSheet("Wall", inward * -HALF_ROOM, FromToRotation(UP, inward));
    }
    for (int i = 0; i < 12; ++i) {
        const Vec3 size(random.Range(0.0f, 0.5f), random.Range(1.0f, 4.0f), random.Range(1.0f, 4.0f));
        MakeBox("Plank", random.OnUnitSphere() * 6.0f, size, random.Rotation());
        Make<CapsuleCollider>("Log", random.OnUnitSphere() * 6.0f, random.Rotation());
    }
    // Takes the rider off layer 0, where the obstacles are, so that the sphere checks below do not
    // find the rider itself.
    rider.Object().SetLayer(*LayerNamed("Player"));
    for (int i = 0; i < 4000; ++i) {
        const Vec3 before = Position();
        const Vec3 displacement = random.InsideUnitSphere() * 2.5f;
        rider.Move(displacement);
        const Vec3 reach = glm::abs(PlaceOf(rider));
        ASSERT_LT(std::max({reach.x, reach.y, reach.z}), HALF_ROOM) << i;
        // Slipping off a steep side after a climb may add a little way, but nothing launches it.
        ASSERT_LT(Length(WithY(Position() - before, 0.0f)), Length(displacement) + rider.Radius()) << i;
        // Three spheres along the axis stand for the capsule, 1 cm thinner than its radius so that
        // mere touching does not count.
        for (const float height : {-0.5f, 0.0f, 0.5f}) {
            ASSERT_FALSE(Physics::CheckSphere(Position() + UP * height, 0.49f, MaskOf(0))) << i;
        }
    }
}

TEST_P(ControllerTest, PassesBackFacesOtherLayersAndIgnoredPairs) {
    rider.Object().SetLayer(*LayerNamed("Player"));
    // The sheet's front faces away from the rider, who comes from behind.
    MakeSheet("Back", {0.0f, 0.0f, 2.0f}, Euler(90.0f, 0.0f, 0.0f));
    MakeBox("Chaser", {0.0f, 1.0f, 5.0f}, ONE).Object().SetLayer(*LayerNamed("NPC"));
    Physics::IgnoreCollision(rider, MakeBox("Wreck", {0.0f, 1.0f, 7.0f}, ONE));
    MoveOften(4, FORWARD * 2.5f);
    EXPECT_NEAR(PlaceOf(rider).z, 10.0f, 0.05f);
    EXPECT_THAT(log.Take(), testing::AnyOf("", "!Back"));
}

TEST_P(ControllerTest, NeverSkipsAThinTrigger) {
    TouchLog& gate = MakeTrigger("Gate", {0.0f, 1.0f, 1.2f}, {4.0f, 4.0f, 0.0f}).Object().AddComponent<TouchLog>();
    // The capsule ends 0.5 m in front of the gate before the move and is past it after, so neither
    // end position overlaps it. Only the way between them does.
    rider.Move(FORWARD * 2.5f);
    RunSteps();
    EXPECT_EQ(log.Take(), "+Gate");
    RunSteps();
    EXPECT_EQ(log.Take(), "-Gate");
    EXPECT_EQ(gate.Take(), "+Rider-Rider");

    Put({0.0f, 1.0f, -1.0f});
    RunSteps();
    EXPECT_EQ(log.Take(), "") << "a teleport passes through nothing";
}

TEST_P(ControllerTest, HearsVolumesThatMoveGrowOrAreStoodIn) {
    Transform& blade = MakeTrigger("Blade", {5.0f, 1.0f, 0.0f}, ONE).GetTransform();
    // The changes run in order, each from the state the last one left. An empty string means
    // nothing new is heard: standing inside does not repeat the entry, and disabling the rider
    // gives no exit.
    const std::pair<std::function<void()>, std::string_view> changes[] = {
        {[&] { blade.SetPosition(At(0.9f, 1.0f, 0.0f)); }, "+Blade"},
        {[&] { rider.Move(ZERO); }, ""},
        {[&] {
             // Without width the box shrinks to x = 0.9, which is beyond the capsule's 0.5 m
             // radius.
             blade.SetLocalScale({0.0f, 9.0f, 0.0f});
         },
         "-Blade"},
        {[&] {
             blade.SetLocalScale({-2.0f, 1.0f, 1.0f});
         },
         "+Blade"},
        {[&] { rider.Move(LEFT); }, "-Blade"},
        {[&] {
             Put({1.0f, 1.0f, 0.0f});
         },
         "+Blade"},
        {[&] { rider.SetEnabled(false); }, ""},
        {[&] { rider.SetEnabled(true); }, "+Blade"},
    };
    for (const auto& [change, heard] : changes) {
        change();
        RunSteps();
        EXPECT_EQ(log.Take(), heard) << &change - &changes[0].first;
    }
}

TEST_P(ControllerTest, StaysInsideAConcaveTriggerThatWasSolid) {
    // A square tube that bends to the right, wide enough to hold the capsule without touching it.
    MeshCollider& rail = MakeGrid("Rail", {0.0f, -3.0f, -5.0f}, NO_ROTATION, 4, 20, [](int column, int row) {
        const Vec3 middle(Square(std::max(static_cast<float>(row) - 10.0f, 0.0f)) * 0.3f, 0.0f, row * 2);
        return middle + Euler(0.0f, 0.0f, 45.0f - static_cast<float>(column) * 90.0f) * UP * 2.5f;
    });
    log.Reaction = [&rail](Collider&) { rail.SetTrigger(true); };
    // The tube's axis is at y = -3 and its top face at about -1.23, so the rider lands on it from
    // outside. The hit turns it into a trigger.
    EXPECT_EQ(rider.Move(DOWN * 2.0f), COLLIDED_BELOW);
    // From -0.2 these moves lead to -1.2 and then -3, the axis, where the capsule touches no
    // triangle. It must count as inside all the same, with one entry and no exit.
    for (const Vec3& displacement : {DOWN, DOWN * 1.8f, FORWARD, FORWARD}) {
        rider.Move(displacement);
        RunSteps();
    }
    EXPECT_EQ(log.Take(), "!Rail+Rail");
    // At this z the bend has carried the tube about 24 m to the right.
    Put({0.0f, -3.0f, 33.0f});
    RunSteps();
    EXPECT_EQ(log.Take(), "-Rail") << "inside the tube's box, but outside the tube";
}

TEST_P(ControllerTest, CallbacksMayDestroyAnything) {
    MakeSheet("Floor", ZERO);
    BoxCollider& crate = MakeBox("Crate", {0.0f, 1.0f, 2.0f}, ONE);
    // Destroys both the collider being reported and the crate further along the same move. The
    // crate must then not be reported.
    log.Reaction = [&crate](Collider& other) {
        DestroyImmediate(&crate.Object());
        DestroyImmediate(&other.Object());
    };
    rider.Move({0.0f, -0.5f, 2.5f});
    EXPECT_EQ(log.Take(), "!Floor");

    MakeTrigger("Mine", PlaceOf(rider), ONE);
    MakeTrigger("Mine", PlaceOf(rider), ONE);
    // Counted outside the log, because the log goes with the rider's object.
    int heard = 0;
    log.Reaction = [&](Collider&) {
        ++heard;
        DestroyImmediate(&rider.Object());
    };
    RunSteps(2);
    // The second mine overlaps as well, but the rider is gone by the time it could be heard.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace vallundo
