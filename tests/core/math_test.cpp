/*
 * Holds the mathematics helpers to worked values: the random generators, aiming, turning, damping,
 * projection, splines and the small state machine. The expected numbers can be derived by hand,
 * and many cases sit on an edge such as zero length, equal speeds or an overshoot. The tests share
 * no fixture apart from the benchmark, which needs the engine's log.
 */
#include "core/math/math_utils.h"
#include "core/math/random_generator.h"
#include "core/math/random_table.h"
#include "core/math/spline.h"
#include "core/simple_fsm.h"
#include "engine/math/random.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

TEST(RandomGeneratorTest, FollowsThePublishedSequenceAndWrapsANegativeSeed) {
    RandomGenerator random;
    random.Init(1);
    for (int draw = 1; draw < 10'000; ++draw) {
        random.NextRandom();
    }
    // The loop draws 9,999 times, yet this is the well-known 10,000th value of the Park-Miller
    // sequence from seed 1, so Init has itself taken the first step.
    EXPECT_EQ(random.RandomSeed(), 1043618065);
    random.Init(-1);
    EXPECT_EQ(random.RandomSeed(), 2147466844);
    random.Init(0);
    EXPECT_EQ(random.Range(3, 9), 3);
}

TEST(MathUtilsTest, AShotMeetsItsTargetOrSaysThatItCannot) {
    Vec3 aim;
    // After one second the target has moved 3 to the right and stands at (3, 0, 4), exactly 5
    // away, which a shot of speed 5 covers in that second.
    ASSERT_TRUE(MathUtils::CalculateIntersection(ZERO, FORWARD * 4.0f, RIGHT * 3.0f, 5.0f, aim));
    EXPECT_THAT(aim, IsNear({3, 0, 4}));
    // With equal speeds the squared term of the equation vanishes, and dividing by it would fail.
    // The target closes 4 units at a joint speed of 10, so they meet after 0.4 seconds, at 2.
    ASSERT_TRUE(MathUtils::CalculateIntersection(ZERO, FORWARD * 4.0f, BACK * 5.0f, 5.0f, aim)) << "equal speeds";
    EXPECT_THAT(aim, IsNear({0, 0, 2}));
    EXPECT_FALSE(MathUtils::CalculateIntersection(ZERO, FORWARD, FORWARD * 6.0f, 5.0f, aim));
    // A failed call resets the aim, so the point from the call before does not linger.
    EXPECT_EQ(aim, ZERO);
    EXPECT_FALSE(MathUtils::CalculateIntersection(ZERO, ZERO, ZERO, 0.0f, aim));
}

TEST(MathUtilsTest, TurningIsBoundedAndGoesTheShortWay) {
    const Quat quarter = Euler(0, 90, 0);
    const auto yawAfter = [](Quat target, float limit) {
        return MathUtils::AngleSigned(FORWARD, MathUtils::RotateTowards(NO_ROTATION, target, limit) * FORWARD, UP);
    };
    EXPECT_NEAR(yawAfter(quarter, 30.0f), 30.0f, 0.01f);
    // A quaternion and its negative are the same rotation, so the turn must still take the short
    // way.
    EXPECT_NEAR(yawAfter(-quarter, 30.0f), 30.0f, 0.01f);
    EXPECT_NEAR(yawAfter(quarter, 500.0f), 90.0f, 0.01f);
    // A negative limit turns away from the target.
    EXPECT_NEAR(yawAfter(quarter, -10.0f), -10.0f, 0.01f);
    EXPECT_EQ(MathUtils::RotateTowards(quarter, -quarter, 5.0f), -quarter);
}

TEST(MathUtilsTest, DampingTakesTheTunedStepAndNeverOvershoots) {
    float velocity = 0.0f;
    // omega dt is 1, so the decay is 1 / 2.715.
    EXPECT_NEAR(MathUtils::SmoothDamp(0.0f, 1.0f, velocity, 0.04f, UNLIMITED, 0.02f), 1.0f - 2.0f / 2.715f, 1e-5f);
    velocity = 1000.0f;
    EXPECT_EQ(MathUtils::SmoothDamp(0.5f, 1.0f, velocity, 1.0f, UNLIMITED, 0.0f), 0.5f);
    // At this velocity the step would pass the target, so the value stops on it and the velocity
    // is cleared.
    EXPECT_EQ(MathUtils::SmoothDamp(0.5f, 1.0f, velocity, 1.0f, UNLIMITED, 0.02f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathUtilsTest, SegmentsAndBlendsGoOnPastTheirEnds) {
    float t = 0.0f;
    // The parameter comes from x and z alone, here 0.5, and the height is then taken from the
    // segment: halfway from -10 to 0.
    EXPECT_THAT(MathUtils::ProjectPointToLineSegmentIgnoringY(ZERO, {0, -10, 10}, {5, 99, 5}, t), IsNear({0, -5, 5}));
    EXPECT_THAT(MathUtils::ProjectPointToLineSegment(ZERO, FORWARD, FORWARD * 3.0f, t), IsNear(FORWARD));
    // The point is held to the segment's end, but t is reported unclamped.
    EXPECT_EQ(t, 3.0f);
    EXPECT_EQ(MathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(ZERO, UP, RIGHT), 0.0f);
    // Twice the way to 200 is 400, which wraps in a byte to 400 - 256 = 144.
    EXPECT_EQ(MathUtils::Lerp(Color32{}, Color32{200, 0, 0, 0}, 2.0f).r, 144);
    EXPECT_THAT(MathUtils::RandomArrayInRange(3, 7), testing::UnorderedElementsAre(3, 4, 5, 6));
}

class MathBenchmarkTest : public EngineTest {};

TEST_F(MathBenchmarkTest, TheInverseSquareRootTimingIsLoggedBesideAnIdleReading) {
    MathUtils::BenchmarkInvSqrt();
    EXPECT_THAT(LoggedText(), testing::ContainsRegex("Slow time: [0-9.e-]+ Fast time: [0-9.e-]+"));
}

std::vector<Vec3> StraightPoints(int count, float spacing) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(FORWARD * (spacing * static_cast<float>(i)));
    }
    return points;
}

TEST(SplineTest, IsMeasuredAnewForAnotherPathOfAsManyPoints) {
    Spline spline;
    spline.Update(StraightPoints(6, 1.0f));
    spline.Update(StraightPoints(6, 10.0f));
    // The first and last points only shape the curve, so the length runs from z = 10 to z = 40. A
    // length kept because the number of points is unchanged would still be 3.
    EXPECT_NEAR(spline.lengthTotal, 30.0f, 1e-3f);

    float end = 0.0f;
    // Distances start at the second point: 10 + 15 = 25. The second result is -1 while the
    // distance lies within the path.
    EXPECT_THAT(spline.GetPointAtDistance(15.0f, end), IsNear({0, 0, 25}));
    EXPECT_EQ(end, -1.0f);
    EXPECT_THAT(spline.GetPointAtDistance(31.0f, end), IsNear({0, 0, 40}));
    EXPECT_EQ(end, 1.0f);
    EXPECT_THAT(spline.GetForward(15.0f, spline.lengthTotal), IsNear(FORWARD));
    EXPECT_EQ(spline.GetForward(0.0f, spline.lengthTotal), ZERO);
    EXPECT_EQ(spline.CalculateLengthInSegment(5), -2.0f);
}

TEST(SplineTest, TooFewOrCoincidentPointsGiveZero) {
    for (const std::vector<Vec3>& points :
         {StraightPoints(0, 1.0f), StraightPoints(2, 1.0f), StraightPoints(3, 1.0f), StraightPoints(5, 0.0f)}) {
        Spline spline;
        spline.Update(points);
        EXPECT_EQ(spline.lengthTotal, 0.0f);
        EXPECT_EQ(spline.GetPointAtDistance(0.0f), ZERO);
        EXPECT_EQ(spline.GetPointAtDistance(1.0f), ZERO);
    }
}

TEST(SplineTest, OnePointOrNoneKeepsTheLength) {
    Spline spline;
    spline.Update(StraightPoints(5, 1.0f));
    for (const int count : {1, 0}) {
        spline.Update(StraightPoints(count, 1.0f));
        // Unlike a new spline, one that has been measured keeps its length of 2 when it is given
        // too few points to measure.
        EXPECT_NEAR(spline.lengthTotal, 2.0f, 1e-4f) << count;
    }
}

TEST(RandomTableTest, IsSeededWithWhereTheGlobalSourceStands) {
    Random() = RandomSource(1234);
    RandomTable::Initialize();
    EXPECT_EQ(RandomTable::Seed(), 1234);
    const float first = RandomTable::Value();
    // Setting the same seed must start the table over, so its first value comes back.
    RandomTable::SetSeed(1234);
    EXPECT_EQ(RandomTable::Value(), first);
}

TEST(SimpleFSMTest, TheLaterRelationshipWinsAndUnknownEventsAreIgnored) {
    SimpleFSM<char, int> machine('a');
    machine.SetRelationship('a', 'b', 1);
    machine.SetRelationship('a', 'c', 1);
    machine.Dispatch(2);
    EXPECT_EQ(machine.CurrentState(), 'a');
    machine.Dispatch(1);
    // The second event 1 finds no relationship leading out of 'c' and changes nothing.
    machine.Dispatch(1);
    EXPECT_EQ(machine.CurrentState(), 'c');
}

}  // namespace
}  // namespace vallundo
