/*
 * Checks rotations, easing, rounding, curves and random ranges, mostly at the inputs where a plain
 * formula would give NaN, overshoot or miss by a rounding error.
 */
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "support/near.h"

namespace vallundo {
namespace {

TEST(MathTest, EulerAnglesFollowTheAxesAndReadBack) {
    EXPECT_THAT(Euler(0, 90, 0) * FORWARD, IsNear(RIGHT));
    EXPECT_THAT(Euler(90, 0, 0) * FORWARD, IsNear(DOWN));
    // RIGHT turns to UP about z, then to FORWARD about x, then back to RIGHT about y.
    EXPECT_THAT(Euler(90, 90, 90) * RIGHT, IsNear(RIGHT)) << "z, then x, then y";
    EXPECT_THAT(EulerAngles(Euler(-10, -20, 200)), IsNear({350, 340, 200}));
    // At 90 degrees about x, the y and z turns share one axis, so the angles read back may differ.
    // The rotations are compared instead.
    EXPECT_LT(Angle(Euler(EulerAngles(Euler(90, 30, 10))), Euler(90, 30, 10)), 0.1f);
    EXPECT_THAT(LookRotation({1, 0, 1}) * UP, IsNear(UP));
}

TEST(MathTest, DegenerateInputsMakeNoNaN) {
    const Quat none(0, 0, 0, 0);
    for (const Quat& rotation :
         {AngleAxis(30, ZERO), LookRotation(ZERO), FromToRotation(ZERO, UP), Normalized(none), Slerp(none, none, 0.5f),
          Lerp(none, none, 0.5f), RotateTowards(none, NO_ROTATION, 1)}) {
        // A NaN angle fails here too, as no comparison with NaN is true.
        EXPECT_LT(Angle(rotation, NO_ROTATION), 1e-3f);
    }
    // Here the view direction is parallel to up, and in the next line opposite directions leave
    // the turning axis open.
    EXPECT_THAT(LookRotation(UP) * FORWARD, IsNear(UP));
    EXPECT_THAT(FromToRotation(RIGHT, LEFT) * RIGHT, IsNear(LEFT));
    EXPECT_NEAR(Length(RotateTowards(FORWARD * 3.0f, BACK, 0.1f)), 3.0f, 1e-4f);
    float velocity = 1.0f;
    EXPECT_EQ(SmoothDamp(2.0f, 5.0f, velocity, 0.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(SmoothDamp(2.0f, 5.0f, velocity, 0.0f, 0.02f), 5.0f);
}

TEST(MathTest, MovesLandExactlyAndHalvesRoundToEven) {
    EXPECT_EQ(MoveTowards(Vec3(0.1f), Vec3(0.7f), 5.0f), Vec3(0.7f));
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(1e30f), std::numeric_limits<int>::max());
    // In float, 360 - 1e-8 rounds to 360 itself, which is outside the range.
    EXPECT_LT(Repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(MathTest, ACurveWithoutSlopesDoesNotOvershootItsKeys) {
    std::vector<Curve::Key> keys{{0, 0}, {0.1f, 1}, {0.8f, 1}, {1, 0}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A slope taken from the neighbours would be 1 / 0.8 = 1.25 at the second key and push the
        // curve above 1 on the plateau.
        keys[i].InSlope = keys[i].OutSlope = Curve::NaturalSlope(keys, i);
    }
    for (float time = -1.0f; time < 2.0f; time += 0.01f) {
        EXPECT_THAT(Curve(keys).Evaluate(time), testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f)));
    }
    // A looping curve wraps 1.5 to 0.5, which lies on the plateau.
    EXPECT_FLOAT_EQ(Curve(keys, true).Evaluate(1.5f), 1.0f);
}

TEST(MathTest, TheIntegerRangeCoversAllButItsMaximum) {
    RandomSource source(7);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        ++counts[source.Range(-1, 2)];
    }
    // A fair share is 1000 of 3000 draws. ElementsAre also fails if a 2 was ever drawn.
    const auto fairShare = testing::AllOf(testing::Gt(900), testing::Lt(1100));
    EXPECT_THAT(counts, testing::ElementsAre(testing::Pair(-1, fairShare), testing::Pair(0, fairShare),
                                             testing::Pair(1, fairShare)));
}

}  // namespace
}  // namespace vallundo
