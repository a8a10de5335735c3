/*
 * Rides the fixture's avatar over seeded tracks and checks what he does hands off, when jumping,
 * sprinting, braking and hitting obstacles, and under random controls. Most tests call Settle
 * first, which starts a fresh track and waits until he is sliding, then change the held input and
 * ride on. Input set by a test reaches the machine in the next physics step, so nothing can be
 * checked before some frames have run. The expected numbers are ranges, because slope and bends
 * vary along the track.
 */
#include <algorithm>

#include "avatar/events/transition_events.h"
#include "avatar/ride_fixture.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

class RideTest : public RideFixture {
protected:
    /// Rides on until the rider is settled on the floor at his cruising speed.
    void Settle() {
        // Starts from rest on the default seed and gives him three seconds to gather speed. The
        // ASSERT needs a function that returns void, and its failure ends this helper, not the
        // test that called it.
        Start();
        Ride(3.0);
        ASSERT_EQ(State(), ActionCode::SLIDING);
    }

    bool RideUntil(ActionCode state, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += static_cast<float>(FRAME_SECONDS)) {
            RunFrames();
            if (State() == state) {
                return true;
            }
        }
        return false;
    }

    /// The highest point above the floor and the time in the air of one jump from now.
    struct Flight {
        float height = 0.0f;
        float seconds = 0.0f;
    };

    /// The rise is measured from where the jump starts: the slope falls away below him as he flies.
    Flight JumpAndLand(bool doubleJumpAtApex = false) {
        Flight flight;
        const float start = Time::GameTime();
        const float startHeight = Position().y;
        // The press waits for the next physics step, so for the first frames he may still be
        // SLIDING.
        input->PressJump();
        bool doubled = false;
        // Gives up after 300 frames, 5 s at 60 a second. A jump that never lands then returns
        // about 5 s and fails the upper limit in the single jump's test.
        for (int frame = 0; frame < 300; ++frame) {
            RunFrames();
            // Let go early, because a jump still held at the landing turns into a sprint and the
            // wait for SLIDING would run on.
            if (frame == 1) {
                input->ReleaseJump();
            }
            flight.height = std::max(flight.height, Position().y - startHeight);
            // The apex is the first frame in which he no longer rises but is still in his first
            // jump. The flag keeps this to one second press a flight.
            if (doubleJumpAtApex && !doubled && physics->velocity.y <= 0.0f && State() == ActionCode::JUMPING) {
                input->PressJump();
                doubled = true;
            } else if (doubled) {
                // Repeated in each later frame without harm: the input handles a waiting press
                // first and the release in a step after it.
                input->ReleaseJump();
            }
            // The first frames are skipped, since he is still SLIDING before the jump begins and
            // the loop would take that for the landing.
            if (frame > 5 && State() == ActionCode::SLIDING) {
                break;
            }
        }
        flight.seconds = Time::GameTime() - start;
        return flight;
    }
};

TEST_F(RideTest, RidesTwoKilometresHandsOffWithoutAKnock) {
    for (const int seed : {7, 21, 99}) {
        SCOPED_TRACE(seed);
        Start(seed);
        float slowest = 1000.0f;
        float fastest = 0.0f;
        int knocks = 0;
        // 60 frames a second for 60 seconds. The 2000 m expected at the end need an average of
        // about 33 m/s, which lies between the two speed limits checked with it.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            RunFrames();
            // Checked first, as the sideways distance and the half width below are read from the
            // same hit and mean something only with a chunk.
            ASSERT_TRUE(physics->lastChunkBelowHitInfo.chunk) << "after " << frame << " frames";
            ASSERT_LT(std::abs(Sideways()), HalfWidth()) << "after " << frame << " frames";
            ASSERT_NE(State(), ActionCode::HIT_WALL) << "after " << frame << " frames";
            // A side impact passes within its step, but leaves its immunity behind.
            knocks += flags->sideImpactInvulnerabilityTime > 0.99f ? 1 : 0;
            // Leaves out the first two seconds, in which he is still speeding up from rest.
            if (frame > 120) {
                slowest = std::min(slowest, physics->GetSpeedXZ());
                fastest = std::max(fastest, physics->GetSpeedXZ());
            }
        }
        EXPECT_EQ(knocks, 0);
        EXPECT_GE(slowest, 19.9f);
        EXPECT_LE(fastest, 40.5f);
        EXPECT_GT(flags->travelledDistance, 2000.0f);
    }
}

TEST_F(RideTest, JumpsAboutThreeAndAHalfMetresForAboutHalfASecond) {
    Settle();
    const Flight flight = JumpAndLand();
    EXPECT_NEAR(flight.height, 3.6f, 0.3f);
    // Longer than on the flat, where it is 0.62 s: the slope falls away below him.
    EXPECT_GT(flight.seconds, 0.6f);
    EXPECT_LT(flight.seconds, 1.0f);
}

TEST_F(RideTest, DoubleJumpAtTheApexGoesHigherAndLonger) {
    Settle();
    const Flight single = JumpAndLand();
    // A second on the floor between the flights, so that the double jump starts from a steady ride
    // as the single one did.
    Ride(1.0);
    const Flight twice = JumpAndLand(true);
    EXPECT_GT(twice.height, single.height + 3.0f);
    EXPECT_GT(twice.seconds, single.seconds + 0.5f);
}

TEST_F(RideTest, HoldingJumpThroughTheLandingSprints) {
    Settle();
    input->PressJump();
    // A single jump is over in less than a second, as its own test checks, so by now he has landed
    // with the button still down.
    Ride(1.0);
    EXPECT_EQ(State(), ActionCode::SPRINTING);
    Ride(4.0);
    EXPECT_GT(physics->GetSpeed(), 55.0f);
    input->ReleaseJump();
    Ride(0.1);
    EXPECT_EQ(State(), ActionCode::SLIDING);
}

TEST_F(RideTest, BrakingSlowsToHalfTheLeastSpeed) {
    Settle();
    input->Brake = true;
    Ride(3.0);
    EXPECT_EQ(State(), ActionCode::BRAKING);
    // The least speed is about 20, the lower limit in the hands-off test, so braking should hold
    // him near 10.
    EXPECT_NEAR(physics->GetSpeed(), 10.0f, 0.5f);
    input->Brake = false;
    Ride(0.1);
    EXPECT_EQ(State(), ActionCode::SLIDING);
}

TEST_F(RideTest, BrakingWithATiltSlaloms) {
    Settle();
    input->Brake = true;
    input->BrakeSlalom = true;
    // A tilt to the positive side gives a braking direction of 1. All three controls are set
    // before the ride goes on, so the same step sees them together.
    input->HorizontalRotation = 0.6f;
    Ride(0.1);
    EXPECT_EQ(State(), ActionCode::SLALOMING);
    EXPECT_EQ(flags->brakingDirection, 1.0f);
}

TEST_F(RideTest, AWallHeadOnThrowsHimBackAndHeRidesOn) {
    Settle();
    // 40 m wide and centred on the track, so he cannot pass beside it. At 20 m/s or more the 25 m
    // take at most 1.25 s, inside the 2 s allowed.
    SceneObject& wall = PlaceBox(25.0f, 0.0f, {40.0f, 4.0f, 1.0f});
    ASSERT_TRUE(RideUntil(ActionCode::HIT_WALL, 2.0f));
    // Negative is backwards; the low log in the next test gives a positive value and sends him on
    // over it.
    EXPECT_LT(flags->hitWallBounceDirection, 0.0f);
    EXPECT_GT(physics->velocity.y, 0.0f);
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 1.5f));
    // Taken away once he has bounced, as he would otherwise ride into it again during the next two
    // seconds.
    Destroy(&wall);
    Ride(2.0);
    EXPECT_EQ(State(), ActionCode::SLIDING);
    EXPECT_GE(physics->GetSpeedXZ(), 19.9f);
    EXPECT_TRUE(physics->lastChunkBelowHitInfo.chunk);
}

TEST_F(RideTest, ALowLogTripsHimOverIt) {
    Settle();
    // The same width and distance as the wall, but 0.7 m high instead of 4: the height alone
    // decides between being thrown back and tripping over.
    PlaceBox(25.0f, 0.0f, {40.0f, 0.7f, 0.6f});
    ASSERT_TRUE(RideUntil(ActionCode::HIT_WALL, 2.0f));
    EXPECT_GT(flags->hitWallBounceDirection, 0.0f);
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 1.5f));
    // Over it, not stuck behind it.
    const float before = flags->travelledDistance;
    Ride(2.0);
    EXPECT_EQ(State(), ActionCode::SLIDING);
    EXPECT_GT(flags->travelledDistance - before, 30.0f);
}

TEST_F(RideTest, AGrazedTrunkKnocksHimAside) {
    Settle();
    const float side = Sideways();
    // The trunk's centre is 0.8 m to his right and it is 0.8 m wide, so its near side is 0.4 m
    // from his line. He clips it with his side instead of meeting it head on.
    PlaceBox(25.0f, side + 0.8f, {0.8f, 6.0f, 0.8f});
    float immunity = 0.0f;
    float lowestSideways = side;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        // Both extremes are gathered frame by frame, because the immunity runs out and he may
        // drift back before the 120 frames are over.
        immunity = std::max(immunity, flags->sideImpactInvulnerabilityTime);
        lowestSideways = std::min(lowestSideways, Sideways());
        ASSERT_NE(State(), ActionCode::HIT_WALL);
    }
    EXPECT_GT(immunity, 0.5f) << "no side impact";
    // A trunk on his right has to push him left, towards smaller sideways values.
    EXPECT_LT(lowestSideways, side - 0.1f);
    EXPECT_EQ(State(), ActionCode::SLIDING);
}

}  // namespace
}  // namespace vallundo

namespace vallundo {
namespace {

TEST_F(RideTest, RandomControlsNeverBreakTheRide) {
    for (const std::uint64_t seed : {3u, 17u, 41u}) {
        SCOPED_TRACE(seed);
        Start(static_cast<int>(seed));
        // Fed from the same seed as the track, so a failing ride can be repeated exactly.
        RandomSource dice(seed);
        EvnDeadFall fallen;
        // The event is polled by hand through Check in each frame, and needs the machine it
        // watches beforehand.
        fallen.SetStateMachineRef(*machine);
        ActionCode last = State();
        float inState = 0.0f;
        int falls = 0;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            // New controls six times a second. The jump button changes only on a pick of 0 or 1
            // and otherwise stays as it was, so long holds and sprints come up too.
            if (frame % 10 == 0) {
                const int pick = dice.Range(0, 6);
                if (pick == 0) {
                    input->PressJump();
                } else if (pick == 1) {
                    input->ReleaseJump();
                }
                input->Brake = dice.Range(0, 4) == 0;
                // The slalom flag is set only together with the brake, the way the slalom test
                // uses it.
                input->BrakeSlalom = input->Brake && dice.Range(0, 2) == 0;
                input->HorizontalRotation = dice.Range(-1.0f, 1.0f);
            }
            RunFrames();
            if (fallen.Check() || IsDeathState(State())) {
                // Off the track for good: a death takes over there, and a respawn puts him back on.
                Start(static_cast<int>(seed) + frame);
                ++falls;
                continue;
            }
            ASSERT_TRUE(IsFinite(Position())) << "after " << frame << " frames";
            ASSERT_TRUE(IsFinite(physics->velocity)) << "after " << frame << " frames";
            // Time spent in one state without a break. A change sets it back to 0, so a chain of
            // short states never adds up to the 5 s limit.
            inState = State() == last ? inState + static_cast<float>(FRAME_SECONDS) : 0.0f;
            last = State();
            // Only the rides on the floor and the sprint may last; a bounce, a jump or a fall comes to an end.
            const bool lasting = last == ActionCode::SLIDING || last == ActionCode::SPRINTING ||
                                 last == ActionCode::BRAKING || last == ActionCode::SLALOMING;
            ASSERT_TRUE(lasting || inState < 5.0f)
                << NameOf(last) << " for 5 s, " << HeightAboveFloor() << " m up, " << Sideways() << " m aside of "
                << HalfWidth() << ", chunk below: " << static_cast<bool>(physics->lastChunkBelowHitInfo.chunk);
        }
        EXPECT_TRUE(IsFinite(Position()));
        // The random rider leaves the track now and then, over a cliff's edge or into a gap.
        EXPECT_LT(falls, 20);
    }
}

}  // namespace
}  // namespace vallundo
