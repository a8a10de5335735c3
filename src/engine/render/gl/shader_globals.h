#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/render/light.h"

namespace vallundo {

/// What all shaders may read while one camera draws; assets/Shaders/prelude.glsl declares the same.
struct ShaderGlobals {
    Mat4 ToClip;
    Vec4 Eye;     ///< Toward the eye from a point p is xyz - p * w.
    Vec4 Origin;  ///< xyz: the camera's position, wrapped to stay small. w: game time, wrapped.
    Vec3 ToSun = UP;
    Vec3 SunColor = ONE;
    Vec3 AmbientLight = ONE;
    Vec3 HazeColor;
    Vec2 HazeRamp;  ///< The haze grows from 0 to 1 with depth * x + y.
    int PointLightCount = 0;
    std::array<Vec4, Light::MAX_POINT_LIGHTS> PointLights;  ///< Relative position, and 1 over the range squared.
    std::array<Vec3, Light::MAX_POINT_LIGHTS> PointLightColors;
};

}  // namespace vallundo
