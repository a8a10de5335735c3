/*
 * Declares the button that, on release, ends an introduction still playing; later releases do
 * nothing once it is skipped.
 */
#pragma once

#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_release_behaviour.h"

namespace vallundo {

class GUI3DInteractiveObject;
struct GUI3DOnReleaseEvent;

/// Cuts the introduction's film short.
class SkipIntroductionButton final : public ReleaseBehaviour<GUI3DInteractiveObject> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

}  // namespace vallundo
