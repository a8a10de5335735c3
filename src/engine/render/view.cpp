/*
 * Turns a camera's axes and projection into a clip matrix and six planes, against which boxes are
 * tested.
 */
#include "engine/render/view.h"

namespace vallundo {

void View::SetProjection(const Mat4& projection) {
    ToClip = projection * Mat4(glm::transpose(Mat3(Right, Up, Forward)));
    halfHeight = 1.0f / projection[1][1];
    const Mat4 rows = glm::transpose(ToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside the clip volume -w <= x <= w, so w + x and w - x are both at least 0.
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool View::Sees(const Bounds& box) const {
    const Vec3 center = Relative(box.Center);
    return std::ranges::all_of(planes, [&](Vec4 plane) {
        const Vec3 normal = plane;
        return Dot(normal, center) + plane.w + Dot(glm::abs(normal), box.Extents) >= 0.0f;
    });
}

}  // namespace vallundo
