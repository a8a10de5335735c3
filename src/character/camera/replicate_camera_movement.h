#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Camera;

/// On a second camera, such as an overlay's: it keeps the main camera's view, place and turn. No scene holds it: no
/// second camera copies the main one, the HUD and the resurrection skully have fixed views of their own.
class ReplicateCameraMovement final : public Component {
public:
    Ref<Camera> MainCamera;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void LateTick() override;

    void Replicate();

    Ref<Camera> guiCamera;
};

}  // namespace vallundo
