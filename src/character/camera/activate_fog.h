#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// On a camera: the scene's fog is on while this camera draws, and back as it was for the others. The resurrection
/// skully's camera holds it. Every perspective camera hazes its far world anyway; fog on only swaps the haze's colour
/// for the fixed FogColor, which that camera's skully, 5.5 m off with the haze beginning at 20 m, never shows. On the
/// follow camera, or the introduction's, it would only make things worse: the haze would leave the sky's horizon
/// colour, which takes each stretch's tint and darkens behind a panel, and stay a pale day blue under a night sky.
class ActivateFog final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnBeforeRender() override;
    void OnAfterRender() override;

    bool revertFogState = false;  ///< The fog switch as it was before this camera drew.
};

}  // namespace vallundo
