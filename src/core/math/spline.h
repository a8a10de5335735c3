#pragma once

#include <span>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/vector.h"

namespace vallundo {

class SceneObject;

/// A uniform cubic B-spline that can be walked by distance: the path of a rail. It needs four control points and does
/// not pass through them; of n points it runs from near the second to near the last but one, in segments 2 to n - 2.
class Spline {
public:
    float lengthTotal = 0.0f;  ///< Metres.

    /// Copies the control points and measures the curve. One point or none leaves `lengthTotal` as it was.
    void Update(std::span<const Vec3> points);
    /// From the objects' local positions.
    void Update(const std::vector<Ref<SceneObject>>& objects);

    /// -1 for an index before the first segment, -2 for one after the last.
    float CalculateLengthInSegment(int index);
    float CalculateLength();

    /// t runs from 0 to 1 along the segment. Zero where there is no such segment.
    Vec3 GetPoint(int segment, float t) const;
    Vec3 GetPointAtDistance(float distance) const;
    /// `end` becomes 0 for a distance before the start, 1 for one past the end, and -1 on the curve.
    Vec3 GetPointAtDistance(float distance, float& end) const;
    /// Toward the point a tenth further on, so zero at distance 0 and at the end.
    Vec3 GetForward(float distance, float totalLength) const;

private:
    static constexpr int FIRST_SEGMENT = 2;
    static constexpr int STEPS_PER_SEGMENT = 10;

    int LastSegment() const { return Count(point) - 2; }

    /// The spline's own copy: every caller calls Update again whenever its path changes, and a rider on a rail keeps
    /// a copy of the whole spline, so nothing gains from sharing the caller's points.
    std::vector<Vec3> point;
    std::vector<float> length;  ///< By segment index.
};

}  // namespace vallundo
