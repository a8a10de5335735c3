#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Camera;

/// On a second camera, such as an overlay's: it keeps the main camera's view, place and turn. No camera of the run
/// holds it, as a player would see nothing gained. The main camera draws every layer of the world itself, so a copy
/// of its view would only draw the same things twice; the run's other cameras must not follow it: the HUD's is
/// orthographic and fixed over the picture, the resurrection skully's looks at the model far below the track, and the
/// introduction's and the developer's move by themselves.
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
