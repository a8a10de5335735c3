#pragma once

#include "engine/physics/collider.h"

namespace vallundo {

/// Two solids that touch, of which at least one is simulated, as one of them sees it. Valid during the callback.
struct Contact {
    Collider& Own;
    Collider& Other;
    Vec3 Point;
    Vec3 Normal;  ///< Out of the other collider.
};

/// A solid that a character controller touched while it moved. Valid during the callback.
struct ControllerHit {
    Collider& Other;
    Vec3 Point;
    Vec3 Normal;  ///< Out of the other collider.
};

}  // namespace vallundo
