#pragma once

#include "items/item_activable.h"

namespace vallundo {

// Traps that wait for a rider to touch their activating collider, then run one sequence and re-arm.

/// A blade that drops from a gantry to the floor, once, when a rider passes under its trigger.
class ItemTrapGuillotine final : public ItemActivable {
public:
    Ref<SceneObject> guillotine;      ///< The blade; harmful only while it falls.
    Ref<SceneObject> rope;            ///< Stretched along its z as the blade falls.
    Ref<SceneObject> hitPoint;        ///< Where the fall is measured from.
    float ropeHeight = 0.36f;         ///< The rope's own length.
    float fallingSpeed = 90.0f;       ///< Metres a second.
    float maxFallingHeight = 200.0f;  ///< Without floor below.

    void Describe(Fields& fields) override;
    float Height() const { return height; }
    float TargetHeight() const { return targetHeight; }

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    Vec3 startingGuillotinePosition;
    float height = 0.0f;
    float targetHeight = 0.0f;
};

/// A bed of spikes that shoots up to full size, holds, and sinks back.
class ItemTrapSpiker final : public ItemActivable {
public:
    /// Springing, holding and re-arming.
    enum class State { Idle = 0, Activating = 1, Activated = 2, Deactivating = 3 };

    Ref<SceneObject> spikes;
    float maxScale = 1.5f;
    float scaleTime = 0.2f;         ///< Seconds from rest to full size.
    float reactivationTime = 2.0f;  ///< Seconds held at full size.

    void Describe(Fields& fields) override;
    State CurrentState() const { return state; }
    float Scale() const { return scale; }
    /// Grows (+1) or shrinks (-1) the spikes; false once they are at the end.
    bool ScaleSpikes(float direction);

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    void SwitchState(State next);

    float startingScaleSpikes = 1.0f;
    float scale = 1.0f;
    float stateTime = 0.0f;
    State state = State::Idle;
};

/// Skull lasers that reach down to the floor, spin and pulse for as long as the item is out.
class ItemTrapSkullBeam final : public ItemActivable {
public:
    std::vector<Ref<SceneObject>> lasers;  ///< Unit length along their -y.
    float laserSpeed = 100.0f;             ///< Metres a second of growth.
    float maxLaserLen = 200.0f;
    float laserRotationSpeed = 360.0f;  ///< Degrees a second about their forward axis.
    float laserDuration = 3.0f;         ///< Seconds of a pulse.

    void Describe(Fields& fields) override;
    float LaserLength() const { return laserLen; }
    float TargetLaserLength() const { return targetLaserLen; }

protected:
    void OnCreated() override;
    void OnItemActivableReset() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;
    void DrawDebugShapes() override {}
    void DrawDebugShapesSelected() override;

private:
    void HideLasers();

    float t = 0.0f;
    float laserLen = 0.0f;
    float targetLaserLen = 0.0f;
};

/// Two steel jaws on the floor: harmful while open, they snap shut when stepped on and open again.
class ItemTrapBear final : public ItemActivable {
public:
    /// Springing, holding and re-arming.
    enum class State { Idle = 0, Activating = 1, Activated = 2, Deactivating = 3 };

    Ref<SceneObject> partA;
    Ref<SceneObject> partB;
    float maxAngle = 90.0f;         ///< Degrees of each jaw when shut.
    float closingSpeed = 720.0f;    ///< Degrees a second.
    float reactivationTime = 2.0f;  ///< Seconds shut.

    void Describe(Fields& fields) override;
    State CurrentState() const { return state; }
    float Angle() const { return angle; }
    /// Closes (+1) or opens (-1) the jaws; false once they are at the end.
    bool MoveParts(float direction);

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    void SwitchState(State next);
    void Arm(bool armed);

    Quat startingRotationPartA{1.0f, 0.0f, 0.0f, 0.0f};
    Quat startingRotationPartB{1.0f, 0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    float stateTime = 0.0f;
    State state = State::Idle;
};

/// A row of spikes that rise together from a mat when stepped on, and sink one after another.
class ItemTrapImpalerMat final : public ItemActivable {
public:
    /// Springing, holding and re-arming.
    enum class State { Idle = 0, Activating = 1, Activated = 2, Deactivating = 3 };

    std::vector<Ref<SceneObject>> spikes;  ///< In the order in which they sink.
    float deltaPositionY = 0.0f;           ///< Metres each spike rises; the template gives it.
    float movementSpeed = 30.0f;           ///< Metres a second.
    float timeActivated = 2.0f;            ///< Seconds up.
    float timeBetweenSpikesHide = 0.5f;

    void Describe(Fields& fields) override;
    State CurrentState() const { return state; }
    /// How far spike `index` has risen; 0 for one that does not exist.
    float SpikeRise(std::size_t index) const;

protected:
    void OnCreated() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    void SwitchState(State next);
    void MoveAllSpikesUp();
    void MoveSpikesDown();
    void UpdateSpikesPosition();

    std::vector<Vec3> spikesStartingPosition;
    std::vector<float> spikesMovement;
    float stateTime = 0.0f;
    float nextSpikeHideTime = 0.0f;
    std::size_t hidingSpikesIndex = 0;
    State state = State::Idle;
};

}  // namespace vallundo
