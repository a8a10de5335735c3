#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;

/// A scene's sky, haze and daylight. The template "Environment/MountainSky" is the stock one.
///
/// A perspective camera's world always fades into a haze toward the far clip. The haze has the colour of the sky's
/// horizon under its present "_Tint" (of which its "_Dim", where it has one, is only a darkening), or of the background
/// of a camera that clears to a colour.
class RenderSettings final : public Component {
public:
    std::shared_ptr<Material> Skybox;  ///< With "_Tint", where 0.5 changes nothing, and "_Horizon".
    std::shared_ptr<Mesh> SkyMesh;     ///< Drawn around the camera, behind everything.

    bool Fog = false;  ///< Gives the haze FogColor, whatever the sky.
    Color FogColor{0.85f, 0.93f, 1.0f};
    float HazeStart = 0.2f;  ///< The share of the far clip distance that is quite clear.

    Color AmbientLight{0.66f, 0.78f, 0.93f};  ///< What a white surface shows in the shade.
    Color SunColor{1.02f, 1.01f, 1.00f};      ///< What it shows facing the sun.
    Vec3 SunDirection{0.62f, -0.68f, 0.39f};  ///< The way the light goes.

    void Describe(Fields& fields) override;

    /// The scene's own, or else a stand-in with the defaults that lasts until the next scene load.
    static RenderSettings& Current();
    static void ResetStandIn();
};

}  // namespace vallundo
