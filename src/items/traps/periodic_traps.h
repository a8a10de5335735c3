#pragma once

#include "items/item_activable.h"

namespace vallundo {

// Traps that never stop moving. The logs, the ball, the pendulum and the saw follow the race clock and a phase
// offset, so two alike move in step whenever they were made, and they stand still with the clock.

/// One log, or two opposite, turning about the up axis with spikes out.
class ItemSpikeLog final : public ItemActivable {
public:
    Ref<SceneObject> spikeLog;
    Ref<SceneObject> spikeLog2;    ///< Optional; always half a turn ahead of the first.
    float rotationSpeed = 180.0f;  ///< Degrees a second.
    bool randomizeStart = false;

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    void UpdateTrapRotation();

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnRandomizeAttributes(RandomGenerator& random) override;
    void OnItemActivableUpdate() override;

private:
    float angleOffset = 0.0f;
    Quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A spiked ball on a chain, swung round a post about the up axis.
class ItemTrapWreckBall final : public Item {
public:
    Ref<SceneObject> ball;
    float rotationSpeed = 500.0f;  ///< Degrees a second.
    bool randomizeStart = false;

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    void UpdateTrapRotation();

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnRandomizeAttributes(RandomGenerator& random) override;
    /// Flings the ragdoll up and away from the ball, spinning.
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

private:
    void Tick() override;

    float angleOffset = 0.0f;
    Quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A blade that swings from side to side about the forward axis.
class ItemTrapPendulum final : public Item {
public:
    Ref<SceneObject> pendulum;
    float maxAngle = 45.0f;         ///< Degrees to either side.
    float frequency = 3.0f;         ///< Radians of the swing per second of race time.
    bool randomizeStart = false;    ///< A random phase, in place of startingPosition.
    float startingPosition = 0.0f;  ///< The phase, as a fraction of pi.

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    void UpdatePendulumRotation();

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnRandomizeAttributes(RandomGenerator& random) override;

private:
    void Tick() override;

    float angleOffset = 0.0f;  ///< Radians.
    Quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A spinning disc that sweeps across the track along its local x, easing at both ends.
class ItemTrapSaw final : public Item {
public:
    Ref<SceneObject> saw;
    float sawMaxDistance = 13.0f;     ///< Metres to either side of its start.
    float sawSpeed = 30.0f;           ///< Sets the length of a sweep; 0 or less stops it.
    float sawRotationSpeed = 720.0f;  ///< Degrees a second.

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    void UpdateSawPosition();
    /// +1 while the saw travels toward -x, -1 toward +x.
    float RotationDirection() const { return sawRotationDirection; }

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnReset() override;
    void OnRandomizeAttributes(RandomGenerator& random) override;

private:
    void Tick() override;

    Vec3 startingPosition;
    float sawRotationDirection = 1.0f;
    float lastPosition = 0.0f;
};

/// A spiked roller that turns in place about its right axis. Contacts never set it off.
class ItemTrapGrinder final : public ItemActivable {
public:
    Ref<SceneObject> grinder;
    float grinderSpeed = 30.0f;           ///< Only its sign counts: it picks the way the roller turns.
    float grinderRotationSpeed = 720.0f;  ///< Degrees a second.

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar&, Collider*) override {}
    void OnItemActivableUpdate() override;

private:
    float speed = 0.0f;
};

}  // namespace vallundo
