/*
 * Copies the field of view, position and rotation of MainCamera onto the camera of its own object,
 * on the first frame and in LateTick from then on, and does nothing while either camera is
 * missing.
 */
#include "character/camera/replicate_camera_movement.h"

#include "engine/render/camera.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ReplicateCameraMovement);

void ReplicateCameraMovement::Describe(Fields& fields) {
    fields.Require("MainCamera", MainCamera);
}

void ReplicateCameraMovement::OnFirstFrame() {
    guiCamera = Object().GetComponent<Camera>();
    Replicate();
}

void ReplicateCameraMovement::LateTick() {
    Replicate();
}

void ReplicateCameraMovement::Replicate() {
    if (!MainCamera || !guiCamera) {
        return;
    }
    guiCamera->FieldOfView = MainCamera->FieldOfView;
    guiCamera->GetTransform().SetPose(MainCamera->GetTransform().Position(), MainCamera->GetTransform().Rotation());
}

}  // namespace vallundo
