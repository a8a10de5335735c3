#pragma once

#include "engine/math/vector.h"

namespace vallundo {

/// How a fan of blood is thrown round a burst on the floor.
struct BloodFanShape {
    float minSize = 0.25f;  ///< Width range of each splat.
    float maxSize = 1.25f;
    float maxDirectionalSize = 1.0f;  ///< Upper bound of a splat's extra length.
    float directionalBias = 0.0f;     ///< 0 throws all round; toward 1 the fan leans forward.
};

/// A burst of blood particles on the floor below `origin`, and ten streaks thrown round it, leaning along `forward`.
/// Nothing at all without a floor below; the streaks only while the gore setting is on.
void PlayBloodFan(Vec3 origin, Vec3 forward, Vec3 right, const BloodFanShape& shape);

}  // namespace vallundo
