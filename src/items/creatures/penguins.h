#pragma once

#include "core/entity_types.h"
#include "engine/math/curve.h"
#include "items/creatures/item_walk_inside_radius.h"

namespace vallundo {

class Animator;
class PlayerAvatar;
class SpearController;
class PlayerCollisionReceiver;
class RigidBody;
class SphereCollider;

/// The waddle of a penguin's model while its owner walks, and a hop or a turn while it stands, without a rig.
class PenguinAnimation final : public Component {
public:
    enum class PenguinAction { JUMP = 0, TURN = 1, NOP = 2 };

    static constexpr float IDLE_BLEND_TIME = 0.25f;
    static constexpr float JUMP_LENGTH = 0.4f;
    static constexpr float TURN_LENGTH = 0.6f;
    static constexpr float ACTION_EARLIEST_START = 0.35f;

    Curve xCurve;  ///< Waddle shape over one cycle, 0 to 1.
    Curve yCurve;
    Curve zCurve;
    Curve jumpCurve;  ///< Hop height over the hop, read backwards.
    Curve turnCurve;  ///< Turn progress, 0 to 1.

    void Describe(Fields& fields) override;
    void SetWalking(bool walking, float minIdleTime);

    bool Walking() const { return walking; }
    PenguinAction Action() const { return action; }
    float NextEventStart() const { return nextEventStart; }

protected:
    void OnFirstFrame() override;
    void Tick() override;

private:
    Transform* trans = nullptr;
    Vec3 originalPosition;
    PenguinAction action = PenguinAction::NOP;
    float jumpHeight = 0.0f;
    float turnAngle = 0.0f;
    float nextEventStart = 0.0f;
    float timeCounter = 0.0f;
    bool walking = false;
};

/// Sphere and body that a creature gets while it flies off as a tumbling body. The penguin and the eskimo share it
/// and the smash test below, instead of each having its own EnableRagdoll, DisableRagdoll and Smashed.
struct CreatureRagdoll {
    Ref<SphereCollider> sphereCollider;
    Ref<RigidBody> rb;

    /// Adds them when missing and launches the body away from the avatar that ran into it.
    void Launch(SceneObject& creature, Vec3 centre, Avatar& avatar);
    void Remove();
};

/// Stomped or landed on, a creature bursts in blood and is gone.
void Burst(Item& creature, Avatar& avatar, NpcType npc);

/// True when the avatar stomps, or comes down onto the creature from right above it fast enough.
bool Smashed(const Transform& creature, Avatar& avatar);

/// A harmless penguin: stomped it bursts, run into it tumbles off and vanishes a little later.
class ItemTrapPenguin final : public ItemWalkInsideRadius {
public:
    enum class PenguinState { Idle = 0, Dead = 1 };

    Ref<PenguinAnimation> penguinAnimator;
    float deadTime = 4.0f;
    float minTimeBetweenIdleSounds = 8.0f;
    float maxTimeBetweenIdleSounds = 16.0f;

    void Describe(Fields& fields) override;
    PenguinState State() const { return state; }
    bool Flying() const { return static_cast<bool>(ragdoll.rb); }

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void Tick() override;

private:
    void SwitchState(PenguinState next);
    void UpdateAnimator();

    CreatureRagdoll ragdoll;
    PenguinState state = PenguinState::Idle;
    float stateTime = 0.0f;
    float nextIdleSound = 0.0f;
};

/// A penguin that stops when the player comes near, turns to face him under a warning sign, and explodes on touch.
class ItemTrapPenguinBomb final : public ItemWalkInsideRadius {
public:
    enum class PenguinState { Idle = 0, PlayerClose = 1, Explode = 2, PostExplode = 3 };

    Ref<PenguinAnimation> penguinAnimator;
    Ref<PlayerCollisionReceiver> playerCollisionReceiver;
    float minTimeBetweenIdleSounds = 8.0f;
    float maxTimeBetweenIdleSounds = 16.0f;
    float followPlayerDistance = 70.0f;
    float explodingDistance = 1.0f;  ///< The receiver's radius.

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    PenguinState State() const { return state; }
    /// Turns toward the player by at most 180 degrees a second.
    void RotateToPlayer();

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void DrawDebugShapesSelected() override;
    void Tick() override;

private:
    void SwitchState(PenguinState next) { state = next; }
    void Explode();
    void UpdateAnimator();

    PlayerAvatar* player = nullptr;
    PenguinState state = PenguinState::Idle;
    float nextIdleSound = 0.0f;
};

/// An eskimo that aims at the rider once he is near, throws its spear where he will be, and takes another.
class ItemTrapEskimoSpear final : public ItemWalkInsideRadius {
public:
    enum class EskimoState { Idle = 0, PlayerClose = 1, Throwing = 2, PostThrow = 3, Dead = 4 };

    static constexpr float SPEAR_THROW_ANIMATION_DELAY = 0.25f;
    static constexpr float THROWING_DISTANCE_NOISE = 10.0f;

    Ref<SceneObject> eskimoTransform;  ///< The body, turned toward the rider.
    Ref<Animator> eskimoAnimator;
    Ref<SpearController> spearController;
    float deadTime = 4.0f;
    float followPlayerDistance = 70.0f;
    float throwingDistance = 40.0f;
    float spearSpeed =
        45.0f;  ///< Units a second, for the aim drawn in the developer shapes; the throw uses the controller's.
    float minTimeBetweenIdleSounds = 4.0f;
    float maxTimeBetweenIdleSounds = 8.0f;

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;
    EskimoState State() const { return state; }
    float ThrowingDistanceWithNoise() const { return throwingDistanceWithNoise; }

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void DrawDebugShapesSelected() override;
    void Tick() override;

private:
    void SwitchState(EskimoState next);
    void RotateEskimoToPlayer();
    void UpdateAnimator();

    CreatureRagdoll ragdoll;
    PlayerAvatar* player = nullptr;
    EskimoState state = EskimoState::Idle;
    float stateTime = 0.0f;
    float nextIdleSound = 0.0f;
    float throwingDistanceWithNoise = 40.0f;
};

}  // namespace vallundo
