#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/scene/layers.h"

namespace vallundo {

/// What assets/physics.json says.
struct PhysicsSettings {
    Vec3 Gravity;                                    ///< Metres a second squared.
    float Friction = 0.0f;                           ///< Between any two solids.
    std::array<LayerMask, LAYER_COUNT> LayersMet{};  ///< For each layer, those that it meets.
    LayerMask Unqueried = 0;  ///< Layers that no ray, cast or overlap sees, whatever its mask: they only decorate.

    static const PhysicsSettings& Get();
};

}  // namespace vallundo
