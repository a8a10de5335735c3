#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

class Camera;
class PlayerAvatar;
class Transform;

/// A developer's free camera for filming runs, reachable only with --developer. O switches it on and off in place of
/// the main camera; I slows the game nearly to a halt and back. While it shows, it circles the rider (his rag doll
/// once he is dead) at a distance: dragging with the left button turns it round him and up or down, the wheel zooms,
/// and a slow drift keeps it from looking fixed.
class EditorCinematicCamera final : public Component {
public:
    static constexpr float FIXED_DELTA_TIME = 1.0f / 60.0f;  ///< Seconds; its smoothing steps by this, at any pace.

    bool followTarget = true;        ///< Circle the rider; otherwise stay where it was put.
    float orbitDistance = 20.0f;     ///< Metres from the rider.
    float timeWarpVelocity = 0.05f;  ///< The game's pace while the warp is on.
    float orbitSensibility = 1.25f;  ///< Radians a second for each pixel that the pointer moves.
    float zoomSensibility = 5.0f;    ///< Degrees of view for each notch of the wheel.
    float noiseMagnitude = 2.0f;     ///< Metres and degrees of drift.
    bool invertX = false;
    bool invertY = false;

    void Describe(Fields& fields) override;

    bool Showing() const { return showing; }
    bool TimeWarp() const { return timeWarp; }

private:
    void OnFirstFrame() override;
    void LateTick() override;

    void ReadKeys();
    void SetShowing(bool show);
    /// The rider while he lives, then what his rag doll follows.
    Transform* Target() const;
    void UpdateTime();
    void UpdateOrbit();
    void UpdateZoom(Camera& camera);
    void UpdatePose(Transform& target);

    Ref<Camera> ownCamera;
    Ref<Camera> mainCamera;
    Ref<PlayerAvatar> playerAvatar;
    Vec3 anchor;  ///< Where it was put, for when it does not follow.
    bool showing = false;

    float theta = PI;       ///< Radians round the rider; pi is behind him.
    float phi = PI / 8.0f;  ///< Radians above him.
    Vec3 posDisplacement;
    Vec3 posVel;
    Vec3 rotNoise;  ///< Degrees.
    Vec3 rotVel;
    Vec3 nextRandom;  ///< A point on the unit sphere, drawn anew every twelve frames.
    float fovVelocity = 0.0f;
    int frameCounter = 0;
    bool timeWarp = false;
    float timeVel = 0.0f;
    float localDeltaTime = FIXED_DELTA_TIME;  ///< Seconds that its moves take a frame; small during the warp.
    float localDeltaTimeVel = 0.0f;
};

/// Bobs a camera gently up and forward and back.
class CameraAutoMove final : public Component {
public:
    static constexpr float AMPLITUDE = 0.02f;  ///< Metres a frame at the top of the swing.

private:
    void Tick() override;

    float accumTime = 0.0f;  ///< Seconds since its first frame.
};

}  // namespace vallundo
