#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

enum class DecorationTarget { None = 0, Track = 1, Hill = 2, Wall = 3, Ceil = 4 };

/// A piece of scenery that nothing collides with. Its +z is turned out of the surface that it is put on.
class Decoration final : public Component {
public:
    bool placeOnTrack = false;
    bool placeOnHill = false;
    bool placeOnWall = false;
    bool placeOnCeil = false;
    float radius = 1.0f;  ///< Metres of free surface that it needs.

    void Describe(Fields& fields) override;
    bool Suits(DecorationTarget target) const;

    void SwitchToFogShader();
    void SwitchToDefaultShader();

    void DrawDebugShapes() override;

private:
    bool usingFogShader = false;
};

}  // namespace vallundo
