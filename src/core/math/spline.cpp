/*
 * Copies a path's control points, measures the curve as short chords, and answers positions and
 * directions by distance travelled. Update fills the table of segment lengths, and
 * GetPointAtDistance walks that table to choose the segment and the fraction that it hands to
 * GetPoint. Nothing is measured on demand, so Update has to run before distances mean anything.
 */
#include "core/math/spline.h"

#include "engine/scene/scene_object.h"

namespace vallundo {

void Spline::Update(std::span<const Vec3> points) {
    point.assign(points.begin(), points.end());
    const int n = Count(point);
    if (Count(length) != n) {
        length.assign(point.size(), 0.0f);
    }
    if (n <= 1) {
        return;
    }
    // Every segment is measured again, also for a path of as many points as the last: a rail rebuilt in another
    // shape would otherwise be walked by its old lengths.
    length[0] = 0.0f;
    // Fewer than two points have returned above, so slot 1 exists. Of five points, segments 2 and
    // 3 are measured, and slots 0, 1 and 4 belong to no segment.
    length[1] = 0.0f;
    length[n - 1] = 0.0f;
    for (int segment = FIRST_SEGMENT; segment <= LastSegment(); ++segment) {
        CalculateLengthInSegment(segment);
    }
    CalculateLength();
}

void Spline::Update(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Vec3> points;
    for (const Ref<SceneObject>& object : objects) {
        points.push_back(object->GetTransform().LocalPosition());
    }
    Update(points);
}

float Spline::CalculateLengthInSegment(int index) {
    if (index < FIRST_SEGMENT) {
        return -1.0f;
    }
    // The last point starts no segment of its own: one measured from it would read past the points.
    if (index > LastSegment()) {
        return -2.0f;
    }
    length[index] = 0.0f;
    Vec3 previous = GetPoint(index, 0.0f);
    for (int step = 1; step <= STEPS_PER_SEGMENT; ++step) {
        const Vec3 next = GetPoint(index, static_cast<float>(step) / STEPS_PER_SEGMENT);
        length[index] += Distance(previous, next);
        previous = next;
    }
    return length[index];
}

float Spline::CalculateLength() {
    lengthTotal = 0.0f;
    // Neighbouring segments meet, so the last point of one serves as the first of the next. With
    // fewer than four points the loop does not run and the total is 0.
    Vec3 previous = GetPoint(FIRST_SEGMENT, 0.0f);
    for (int segment = FIRST_SEGMENT; segment <= LastSegment(); ++segment) {
        for (int step = 1; step <= STEPS_PER_SEGMENT; ++step) {
            const Vec3 next = GetPoint(segment, static_cast<float>(step) / STEPS_PER_SEGMENT);
            lengthTotal += Distance(previous, next);
            previous = next;
        }
    }
    return lengthTotal;
}

Vec3 Spline::GetPoint(int segment, float t) const {
    if (segment < FIRST_SEGMENT || segment > LastSegment()) {
        return ZERO;
    }
    // The weights sum to 1 for every t. At t = 0 they are 1/6, 4/6, 1/6 and 0; at t = 1 they are
    // 0, 1/6, 4/6 and 1/6, so a segment ends where the next begins.
    const float w0 = (((3.0f - t) * t - 3.0f) * t + 1.0f) / 6.0f;
    const float w1 = ((3.0f * t - 6.0f) * t * t + 4.0f) / 6.0f;
    const float w2 = (((3.0f - 3.0f * t) * t + 3.0f) * t + 1.0f) / 6.0f;
    const float w3 = t * t * t / 6.0f;
    return w0 * point[segment - 2] + w1 * point[segment - 1] + w2 * point[segment] + w3 * point[segment + 1];
}

Vec3 Spline::GetPointAtDistance(float distance) const {
    float end = 0.0f;
    return GetPointAtDistance(distance, end);
}

Vec3 Spline::GetPointAtDistance(float distance, float& end) const {
    if (distance < 0.0f) {
        end = 0.0f;
        return GetPoint(FIRST_SEGMENT, 0.0f);
    }
    float reached = 0.0f;
    for (int segment = FIRST_SEGMENT; segment <= LastSegment(); ++segment) {
        const float span = length[segment];
        reached += span;
        if (reached >= distance) {
            end = -1.0f;
            // With spans of 4 and 6 and a distance of 7, the second segment brings reached to 10,
            // so t is (6 - 3) / 6 = 0.5. A span of zero cannot be divided by, so its start is
            // taken.
            return GetPoint(segment, span > 0.0f ? (span - (reached - distance)) / span : 0.0f);
        }
    }
    end = 1.0f;
    return GetPoint(LastSegment(), 1.0f);
}

Vec3 Spline::GetForward(float distance, float totalLength) const {
    constexpr float LOOK_AHEAD = 1.1f;
    // Points this close count as one.
    constexpr float NEAR = 1e-5f;
    const Vec3 here = GetPointAtDistance(distance);
    // At distance 20 this looks at 22, or at totalLength if that comes first.
    const Vec3 step = GetPointAtDistance(std::min(distance * LOOK_AHEAD, totalLength)) - here;
    if (LengthSquared(step) < NEAR * NEAR) {
        return ZERO;
    }
    return Normalized(step);
}

}  // namespace vallundo
