#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Camera;

/// A trail that lengthens along one axis while its object moves, as behind a thrown spear, and snaps back when it
/// stops. The rider hides it by touching it.
class StretchableBySpeed final : public Component {
public:
    Ref<SceneObject> trail;
    Vec3 scaleDirection = FORWARD;
    float maxScale = 50.0f;
    float scaleMultiplier = 1.0f;

    void Describe(Fields& fields) override;

    /// Back to its first length, from where it is now.
    void Reset();

    void OnVolumeEnter(Collider& collider) override;

private:
    void OnCreated() override;
    void OnActivated() override { Reset(); }
    void Tick() override;

    Ref<Transform> trailTransform;
    Vec3 lastPosition;
    Vec3 initialScale;
    float stretch = 0.0f;
};

/// Turns its object to the follow camera, unless that looks straight down on it.
class LookAtCamera final : public Component {
private:
    void OnActivated() override;
    void Tick() override;

    Ref<Transform> camTransform;
};

/// Spins its object at a steady rate on the game clock.
class SimpleRotation final : public Component {
public:
    float velocity = 0.0f;
    Vec3 rotationVector;                   ///< Degrees per unit of velocity and second, about each axis.
    bool mantainOriginalRotation = false;  ///< Spin on top of the first rotation, not in its place.

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;

    Quat originalRotation;
};

/// Fades its object out as a camera rises above it: opaque up to MinDistance metres of height, gone at MaxDistance.
class TransparentDistance final : public Component {
public:
    Ref<Camera> GuiCamera;  ///< The main camera when unset.
    float MaxDistance = 50.0f;
    float MinDistance = 20.0f;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    Color color;
};

/// Lets the joint bodies of the safety spring loose into the world, so that they swing freely.
class SafetySpring final : public Component {
public:
    std::vector<Ref<SceneObject>> joints;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
