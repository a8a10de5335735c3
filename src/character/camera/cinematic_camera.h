#pragma once

#include "engine/math/rotation.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

class Camera;
class Transform;

/// A camera set beside the track that, while it shows, turns to keep the player in view. It takes over from the main
/// camera and slows the game down; handing back restores the normal pace.
class CameraLookingPlayer final : public Component {
public:
    /// Shows this camera with the game running at the given pace.
    void Activate(float ts);
    /// Back to the main camera at the normal pace.
    void Deactivate();
    bool Activated() const { return activated; }

protected:
    void OnFirstFrame() override;

private:
    Ref<Transform> playerTransform;
    bool activated = false;
    Ref<Camera> mainCamera;

    void LateTick() override;
};

class DeactivationTrigger;

/// The volume whose entry by the player may switch the view to a cinematic camera.
class ActivationTrigger final : public Component {
public:
    Ref<CameraLookingPlayer> camLookingPlayer;
    float probability = 1.0f;  ///< Chance of switching, 0 to 1.
    float timeScale = 0.5f;    ///< The game's pace while the cinematic shows.
    Ref<DeactivationTrigger> deactivationTrigger;

    void Describe(Fields& fields) override;
    void SetCameraLookingPlayer(CameraLookingPlayer* camera, float chance, float ts, DeactivationTrigger* exit);

protected:
    void OnVolumeEnter(Collider& collider) override;
};

/// The volume that ends a cinematic when the player reaches it, or after a timeout. It stays where it was placed even
/// while its parent moves.
class DeactivationTrigger final : public Component {
public:
    Ref<CameraLookingPlayer> camLookingPlayer;
    float timeout = 3.0f;  ///< Seconds of game time.

    void Describe(Fields& fields) override;
    void SetCameraLookingPlayer(CameraLookingPlayer* camera, float seconds);
    /// Starts counting toward the timeout.
    void Enable();
    /// Holds the volume where it stands now, as after a new placement of its item.
    void Anchor();
    bool Armed() const { return checkTimeout; }

protected:
    void OnFirstFrame() override;
    void OnVolumeEnter(Collider& collider) override;

private:
    Vec3 originalPos;
    Quat originalRot;
    float accumTime = 0.0f;
    bool checkTimeout = false;

    void Tick() override;
    void End();
};

}  // namespace vallundo
