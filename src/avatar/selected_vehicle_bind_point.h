#pragma once

#include "engine/math/rotation.h"

namespace vallundo {

class Fields;

/// Where a mount sits on the avatar, relative to the bone it is docked to.
struct SelectedVehicleBindPoint {
    Vec3 localPosition;
    Quat localRotation{0.0f, 0.0f, 0.0f, 0.0f};  ///< All zero until set: counts as no rotation.
    Vec3 localScale = ONE;

    void Describe(Fields& fields);
};

}  // namespace vallundo
