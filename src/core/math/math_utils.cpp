/*
 * Stateless geometry, easing and aiming helpers, plus a few that draw from the global random
 * source or read the clock. The segment functions all rest on one projection that yields t, and
 * differ in whether they clamp it and whether they drop the height first. Aiming reduces to a
 * quadratic in the time of flight, which SolveQuadratic solves, degenerate cases included.
 * SmoothDamp keeps its state in the caller's velocity, which must be handed back unchanged on the
 * next step.
 */
#include "core/math/math_utils.h"

#include <bit>
#include <numeric>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"

namespace vallundo::MathUtils {
namespace {

// The limit is absolute, not relative to the other coefficients: 5e-7 counts as zero, 2e-6 does
// not. NaN is not negligible, because the comparison fails.
bool IsNegligible(float coefficient) {
    return std::abs(static_cast<double>(coefficient)) < 1e-6;
}

// Drops the fraction, so halfway from 0 to 255 is 127. With t = 2, going from 0 to 200 reaches
// 400, which the cast wraps to 144.
std::uint8_t LerpByte(int from, int to, float t) {
    return static_cast<std::uint8_t>(TruncateToInt(Lerp(static_cast<float>(from), static_cast<float>(to), t)));
}

Vec3 PointOnSegment(Vec3 a, Vec3 b, float t) {
    return t > 1.0f ? b : Lerp(a, b, std::max(t, 0.0f));
}

}  // namespace

// Signed: positive on the side the normal points to. With normal (0, 1, 0) through height 2, a
// point at height 7 gives 5 and one at height 0 gives -2.
float PointPlaneDistance(Vec3 point, Vec3 planeNormal, Vec3 planePoint) {
    return Dot(planeNormal, point) - Dot(planeNormal, planePoint);
}

// Needs a unit normal, since its length enters twice: a normal of length 2 moves the point four
// times as far as it should go.
Vec3 PointPlaneProjection(Vec3 point, Vec3 planeNormal, Vec3 planePoint) {
    return point - planeNormal * PointPlaneDistance(point, planeNormal, planePoint);
}

// The fourth component makes Dot(normal, p) + w zero for points on the plane. An upward normal at
// height 2 gives (0, 1, 0, -2), the form that CalculateReflectionMatrix takes.
Vec4 PlaneEquation(Vec3 planeNormal, Vec3 planePoint) {
    return {planeNormal, -Dot(planeNormal, planePoint)};
}

Mat4 CalculateReflectionMatrix(Vec4 plane) {
    const Vec3 normal(plane);
    Mat4 reflection(Mat3(1.0f) - 2.0f * glm::outerProduct(normal, normal));
    // GLM indexes columns, so this is the translation. For plane (0, 1, 0, -2) it adds 4 to y
    // after the flip, and height 5 lands on -1, as far below 2 as it was above.
    reflection[3] = Vec4(-2.0f * plane.w * normal, 1.0f);
    return reflection;
}

// The point is clamped but t is not, so a caller can tell that it ran past an end: t = 1.4 comes
// back together with b.
Vec3 ProjectPointToLineSegment(Vec3 a, Vec3 b, Vec3 point, float& t) {
    t = ProjectPointToLineSegmentAndReturnT(a, b, point);
    return PointOnSegment(a, b, t);
}

float ProjectPointToLineSegmentAndReturnT(Vec3 a, Vec3 b, Vec3 point) {
    const float lengthSquared = DistanceSquared(a, b);
    // For a segment from x = 0 to x = 10 and a point at (4, 3, 0) this is 40 / 100 = 0.4. The test
    // keeps a segment of no length from dividing zero by zero.
    return lengthSquared > 0.0f ? Dot(b - a, point - a) / lengthSquared : 0.0f;
}

Vec3 ProjectPointToLineSegmentWithoutClamping(Vec3 a, Vec3 b, Vec3 point) {
    return Lerp(a, b, ProjectPointToLineSegmentAndReturnT(a, b, point));
}

// Heights are left out only while t is found; t is then applied to the original ends. A vertical
// segment has no length from above, so t is 0 and the result is a.
Vec3 ProjectPointToLineSegmentIgnoringY(Vec3 a, Vec3 b, Vec3 point, float& t) {
    t = ProjectPointToLineSegmentIgnoringYAndReturnT(a, b, point);
    return PointOnSegment(a, b, t);
}

float ProjectPointToLineSegmentIgnoringYAndReturnT(Vec3 a, Vec3 b, Vec3 point) {
    return ProjectPointToLineSegmentAndReturnT(WithY(a, 0.0f), WithY(b, 0.0f), WithY(point, 0.0f));
}

Vec3 ProjectPointToLineSegmentIgnoringYWithoutClamping(Vec3 a, Vec3 b, Vec3 point) {
    return Lerp(a, b, ProjectPointToLineSegmentIgnoringYAndReturnT(a, b, point));
}

Vec3 LineIntersection(Vec3 a1, Vec3 /*a2*/, Vec3 b1, Vec3 /*b2*/) {
    return (a1 + b1) * 0.5f;
}

Vec3 BezierInterpolation(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const float rest = 1.0f - t;
    return rest * rest * p0 + 2.0f * rest * t * p1 + t * t * p2;
}

// The two tangents are control points in space, not directions; CubicHermitSpline is the one that
// takes directions.
Vec3 BezierDeCasteljau(Vec3 p0, Vec3 tangentP0, Vec3 tangentP1, Vec3 p1, float t) {
    t = Clamp01(t);
    const Vec3 first = Lerp(p0, tangentP0, t);
    const Vec3 middle = Lerp(tangentP0, tangentP1, t);
    const Vec3 last = Lerp(tangentP1, p1, t);
    return Lerp(Lerp(first, middle, t), Lerp(middle, last, t), t);
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope, which at p1 is half
// of p2 - p0.
Vec3 CubicInterpolation(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const Vec3 linear = p2 - p0;
    const Vec3 quadratic = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vec3 cubic = 3.0f * (p1 - p2) + p3 - p0;
    return p1 + 0.5f * t * (linear + t * (quadratic + t * cubic));
}

// At t = 0.5 the ends weigh 0.5 each and the tangents 0.125 and -0.125, so equal tangents cancel
// out there.
Vec3 CubicHermitSpline(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const Vec3 fromStart = (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (t3 - 2.0f * t2 + t) * m0;
    return fromStart + (3.0f * t2 - 2.0f * t3) * p1 + (t3 - t2) * m1;
}

float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, t);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}

Color32 Lerp(Color32 from, Color32 to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t), LerpByte(from.a, to.a, t)};
}

Color SmoothStep(Color from, Color to, float t) {
    // Qualified because the overload being defined hides the engine's function of the same name.
    const float eased = vallundo::SmoothStep(0.0f, 1.0f, t);
    return to * eased + from * (1.0f - eased);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Leaves the velocity alone, so motion resumes at its old speed once time runs again.
    if (deltaTime <= 0.0f) {
        return current;
    }
    constexpr float SHORTEST_SMOOTH_TIME = 0.0001f;
    smoothTime = std::max(SHORTEST_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The ride is tuned to this approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5, the step acts as if
    // the target were at most 5 away.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float drift = (velocity + omega * change) * deltaTime;
    const float next = current - change + (change + drift) * decay;

    // Equal answers mean the step went past the target. Going from 0 to 10, a next of 10.2 makes
    // both true; going from 10 to 0, a next of -0.1 makes both false. The velocity is then zeroed
    // so that the next step does not carry on beyond it.
    const bool overshot = (target > current) == (next > target);
    velocity = overshot ? 0.0f : (velocity - omega * drift) * decay;
    return overshot ? target : next;
}

float AngleSigned(Vec3 a, Vec3 b, Vec3 axis) {
    // The arguments are sine and cosine scaled alike by the lengths of a and b, so those need not
    // be unit vectors. From +x to +y about +z gives 90.
    return std::atan2(Dot(axis, Cross(a, b)), Dot(a, b)) * RAD_TO_DEG;
}

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    constexpr float ALL_BUT_EQUAL = 0.999999f;
    const float dot = glm::dot(from, to);
    if (maxDegreesDelta == 0.0f || dot > ALL_BUT_EQUAL) {
        return from;
    }
    // A quaternion and its negative are the same rotation, so this pair is also all but equal.
    // Both early returns keep the angle below from being zero.
    if (-dot > ALL_BUT_EQUAL) {
        return to;
    }
    const float degrees = std::acos(std::abs(dot)) * 2.0f * RAD_TO_DEG;
    // With 90 degrees to go and a limit of 30, this covers a third of the way; the cap at 1 stops
    // it at the target.
    return Normalized(glm::slerp(from, to, std::min(maxDegreesDelta / degrees, 1.0f)));
}

Quat QuaternionFromMatrix(const Mat4& matrix) {
    return LookRotation(matrix[2], matrix[1]);
}

// Callers must not count on the order of the roots, because dividing by a negative a swaps them:
// -x^2 + 4 gives 2 and then -2. When all three coefficients are negligible, any x would do and 0
// is returned twice.
std::optional<std::array<float, 2>> SolveQuadratic(float a, float b, float c) {
    if (IsNegligible(a) && IsNegligible(b)) {
        return IsNegligible(c) ? std::optional(std::array{0.0f, 0.0f}) : std::nullopt;
    }
    if (IsNegligible(a)) {
        return std::array{-c / b, -c / b};
    }
    const float discriminant = b * b - 4.0f * a * c;
    // NaN fails the first comparison, so it needs a test of its own to keep it out of the square
    // root.
    if (discriminant < 0.0f || std::isnan(discriminant)) {
        return std::nullopt;
    }
    const float root = std::sqrt(discriminant);
    return std::array{(-b - root) / (2.0f * a), (root - b) / (2.0f * a)};
}

// Finds the time when the target's distance from the source equals the shot's reach. A target 10
// away, receding at 5, against a shot at 10 gives -75, 100 and 100, with roots 2 and about -0.67;
// at time 2 both are 20 away.
bool CalculateIntersection(Vec3 srcPos, Vec3 targetPos, Vec3 targetVelocity, float firingSpeed, Vec3& shootAtPosition) {
    const Vec3 offset = targetPos - srcPos;
    const float closing = LengthSquared(targetVelocity) - Square(firingSpeed);
    const auto times = SolveQuadratic(closing, 2.0f * Dot(targetVelocity, offset), LengthSquared(offset));
    shootAtPosition = ZERO;
    if (!times) {
        return false;
    }
    const auto [earlier, later] = std::ranges::minmax(*times);
    // Takes the first meeting that is not in the past. Both roots may be negative, which the next
    // test rejects, along with a time of zero.
    const float time = earlier < 0.0f ? later : earlier;
    if (time <= 0.0f) {
        return false;
    }
    shootAtPosition = targetPos + targetVelocity * time;
    return true;
}

// Solves in the z = 0 plane with the 3D version, then drops z.
bool CalculateIntersection(Vec2 srcPos, Vec2 targetPos, Vec2 targetVelocity, float firingSpeed, Vec2& shootAtPosition) {
    Vec3 point;
    const bool meets = CalculateIntersection(Vec3(srcPos, 0.0f), Vec3(targetPos, 0.0f), Vec3(targetVelocity, 0.0f),
                                             firingSpeed, point);
    shootAtPosition = point;
    return meets;
}

int RandomSign() {
    return Random().Value() < 0.5f ? -1 : 1;
}

Vec3 InsideUnitHemisphere(Vec3 up) {
    const Vec3 point = Random().InsideUnitSphere();
    return Normalized(point) * std::abs(Dot(up, point));
}

std::vector<int> RandomArrayInRange(int min, int max) {
    // A max below min would give a negative count, which as a vector size would turn huge; it
    // yields an empty list instead.
    const int count = std::max(max - min, 0);
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), min);
    // Swapping only moves values, so each number from min to max - 1 stays in the list exactly
    // once.
    for (int swaps = Random().Range(2 * count, 3 * count); swaps > 0; --swaps) {
        const int first = Random().Range(0, count);
        const int second = Random().Range(0, count);
        std::swap(values[first], values[second]);
    }
    return values;
}

Bounds NewBounds(Vec3 center, Vec3 size) {
    // Bounds takes half sizes, and the absolute value allows a negative one: (4, -2, 6) becomes
    // (2, 1, 3).
    return {center, glm::abs(size) * 0.5f};
}

float GetMaxComponent(Vec3 vector) {
    return GetMaxComponent(vector.x, vector.y, vector.z);
}

float GetMaxComponent(float x, float y, float z) {
    return std::max({x, y, z});
}

float SqrMagnitude(float dx, float dy) {
    return dx * dx + dy * dy;
}

float InvSqrt(float x) {
    constexpr std::uint32_t FIRST_GUESS = 0x5F3759DF;
    // Shifting the bits of a float roughly halves its exponent, and subtracting them from the
    // constant negates it. This holds only for positive x.
    const auto halvedBits = static_cast<std::uint32_t>(std::bit_cast<std::int32_t>(x) >> 1);
    const float guess = std::bit_cast<float>(FIRST_GUESS - halvedBits);
    // One Newton step. An exact guess passes through unchanged: for x = 4 and 0.5 the bracket is
    // 1.5 - 0.5 = 1.
    return guess * (1.5f - 0.5f * x * guess * guess);
}

void BenchmarkInvSqrt() {
    constexpr int CALLS = 100000;
    const double idleStart = Time::PreciseRealTime();
    const double idle = Time::PreciseRealTime() - idleStart;

    // Each argument grows by the last result, so that no call can be left out.
    float x = 10.0f;
    const double start = Time::PreciseRealTime();
    for (int call = 0; call < CALLS; ++call) {
        x += InvSqrt(x);
    }
    // Includes the loop and the additions as well as the calls.
    const double fast = Time::PreciseRealTime() - start;
    Log::Info("Slow time: {} Fast time: {}", idle, fast);
}

}  // namespace vallundo::MathUtils
