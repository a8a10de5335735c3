#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// On a camera: the scene's fog is on while this camera draws, and back as it was for the others. No scene holds it:
/// every perspective camera fades the world into its haze by itself, none switches fog on for its own view.
class ActivateFog final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnBeforeRender() override;
    void OnAfterRender() override;

    bool revertFogState = false;  ///< The fog switch as it was before this camera drew.
};

}  // namespace vallundo
