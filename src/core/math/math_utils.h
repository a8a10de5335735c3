#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/math/shapes.h"

/// The game's own geometry and easing. Several share a name with one of the engine's but differ from it, as noted.
namespace vallundo::MathUtils {

// Planes. A distance is true only for a unit normal.

float PointPlaneDistance(Vec3 point, Vec3 planeNormal, Vec3 planePoint);
Vec3 PointPlaneProjection(Vec3 point, Vec3 planeNormal, Vec3 planePoint);
Vec4 PlaneEquation(Vec3 planeNormal, Vec3 planePoint);
Mat4 CalculateReflectionMatrix(Vec4 plane);

// Segments: a + (b - a) * t. Each t comes back unclamped, and is 0 for a segment of no length.

/// The nearest point between the ends.
Vec3 ProjectPointToLineSegment(Vec3 a, Vec3 b, Vec3 point, float& t);
float ProjectPointToLineSegmentAndReturnT(Vec3 a, Vec3 b, Vec3 point);
Vec3 ProjectPointToLineSegmentWithoutClamping(Vec3 a, Vec3 b, Vec3 point);
/// The same as seen from above; the point still has the segment's height.
Vec3 ProjectPointToLineSegmentIgnoringY(Vec3 a, Vec3 b, Vec3 point, float& t);
float ProjectPointToLineSegmentIgnoringYAndReturnT(Vec3 a, Vec3 b, Vec3 point);
Vec3 ProjectPointToLineSegmentIgnoringYWithoutClamping(Vec3 a, Vec3 b, Vec3 point);
/// Only a rough one: halfway between the two lines' starts.
Vec3 LineIntersection(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2);

// Curves.

Vec3 BezierInterpolation(Vec3 p0, Vec3 p1, Vec3 p2, float t);
/// Cubic, with t clamped to 0..1.
Vec3 BezierDeCasteljau(Vec3 p0, Vec3 tangentP0, Vec3 tangentP1, Vec3 p1, float t);
/// Catmull-Rom, between p1 and p2.
Vec3 CubicInterpolation(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
Vec3 CubicHermitSpline(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float t);

// Blending. These Lerps do not clamp t; bytes wrap round.

float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color32 Lerp(Color32 from, Color32 to, float t);
Color SmoothStep(Color from, Color to, float t);

/// A critically damped step over this frame or physics step; it stands still while the game is paused.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = UNLIMITED);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Rotations.

/// Degrees from a to b about a unit axis, in (-180, 180].
float AngleSigned(Vec3 a, Vec3 b, Vec3 axis);
/// Stays at `from` when the two are all but equal. A negative limit turns away.
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
Quat QuaternionFromMatrix(const Mat4& matrix);

// Aiming.

/// The two roots of a x^2 + b x + c; a linear equation gives its root twice.
std::optional<std::array<float, 2>> SolveQuadratic(float a, float b, float c);
/// Where a shot at this speed meets a moving target. False and zero when it never does.
bool CalculateIntersection(Vec3 srcPos, Vec3 targetPos, Vec3 targetVelocity, float firingSpeed, Vec3& shootAtPosition);
bool CalculateIntersection(Vec2 srcPos, Vec2 targetPos, Vec2 targetVelocity, float firingSpeed, Vec2& shootAtPosition);

// Draws from the global random source.

/// -1 or 1.
int RandomSign();
/// Any direction, below the plane too; the nearer to the plane, the shorter.
Vec3 InsideUnitHemisphere(Vec3 up = UP);
/// min to max - 1, shuffled.
std::vector<int> RandomArrayInRange(int min, int max);

// Numbers.

Bounds NewBounds(Vec3 center, Vec3 size);
float GetMaxComponent(Vec3 vector);
float GetMaxComponent(float x, float y, float z);
float SqrMagnitude(float dx, float dy);
/// 1 / sqrt(x) to within 0.2 %.
float InvSqrt(float x);
/// Logs how long 100000 calls of InvSqrt take beside two readings of the clock with nothing between them.
void BenchmarkInvSqrt();

}  // namespace vallundo::MathUtils
