#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/component.h"

namespace vallundo {

class Animator;
class NpcAvatar;
class PlayerAvatar;
class RigidBody;
class SphereCollider;
class SpearController;

/// The spear thrower who rides on a double eskimo's sledge. He turns toward the player once the player is near,
/// throws where the player will be, reloads, and throws again. When his carrier dies he flies off on his own and
/// comes back with the carrier's next life.
class EskimoDoubleWithSpear final : public Component {
public:
    static constexpr float SPEAR_THROW_ANIMATION_DELAY = 0.25f;  ///< Seconds of wind-up before the spear leaves.
    static constexpr float THROWING_DISTANCE_NOISE = 10.0f;      ///< Metres taken off the throwing distance, at most.
    /// Metres that he may lie behind the player and still throw.
    static constexpr float DONT_SHOOT_WHEN_BEHIND_PLAYER_DISTANCE = 3.0f;
    static constexpr float TURN_SPEED = 180.0f;  ///< Degrees a second.

    enum class EskimoState { Idle = 0, PlayerClose = 1, Throwing = 2, PostThrow = 3, Dead = 4 };

    Ref<Transform> eskimoTransform;  ///< His body, turned toward the player.
    Ref<Animator> eskimoAnimator;
    Ref<SpearController> spearController;
    Ref<NpcAvatar> npc;                  ///< Who carries him.
    float followPlayerDistance = 70.0f;  ///< Metres within which he aims.
    float throwingDistance = 40.0f;      ///< Metres within which he throws.
    float spearSpeed = 45.0f;            ///< For the aim drawn in the developer view.
    float deadTime = 4.0f;               ///< Seconds that he flies before he is back.

    void Describe(Fields& fields) override;

    /// Back on the sledge, spear in hand.
    void Reset();
    EskimoState State() const { return state; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Tick() override;
    void DrawDebugShapes() override;

private:
    void SwitchState(EskimoState next);
    void TurnTowardPlayer();
    void CheckNpcDeath();
    void UpdateAnimator();

    EskimoState state = EskimoState::Idle;
    Ref<PlayerAvatar> player;
    Ref<Transform> trans;
    Ref<Transform> originalParent;
    float throwingDistanceWithNoise = 40.0f;
    float stateTime = 0.0f;
    Vec3 originalPosition;
    Quat originalRotation = NO_ROTATION;
    Ref<SphereCollider> npcCollider;
    Ref<RigidBody> npcRigidBody;
};

}  // namespace vallundo
