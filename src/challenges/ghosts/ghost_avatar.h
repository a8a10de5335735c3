#pragma once

#include "avatar/avatar.h"
#include "avatar/avatar_animation.h"
#include "avatar/avatar_state_machine.h"
#include "challenges/ghosts/ghost_avatar_description.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorded_position.h"
#include "engine/animation/animator.h"

namespace vallundo {

class AnimatorGraph;
class AvatarRagdoll;
class Camera;
class GhostRecordingPlayer;
class PlayerAvatarEffects;

/// A rival of a race who replays a recorded run: posed by its playback, its state and body following the samples'
/// flags, with an arrow above it. It reads no input and, until it finishes, does not move by physics.
class GhostAvatar final : public Avatar {
public:
    static constexpr float RUBBER_BANDING_OSCILATION_PERIOD_MIN = 3.0f;
    static constexpr float RUBBER_BANDING_OSCILATION_PERIOD_MAX = 7.0f;
    static constexpr float RUBBER_BANDING_OSCILATION_SPEED_MULTIPLIER = 0.25f;

    Ref<PlayerAvatarEffects> fxContainer;
    GhostAvatarDescription ghostDescription;
    Ref<SceneObject> ghostArrow;
    GhostAvatarRubberBandingParameters speedAhead;
    GhostAvatarRubberBandingParameters speedBehind;
    float rubberBandingOscilationOffset = 0.0f;
    float rubberBandingOscilationPeriod = 5.0f;

    /// Sets a freshly built ghost up; the arrow template may be unset.
    void InitGhostAvatar(const GhostAvatarDescription& description, SceneObject* arrowTemplate);
    void Initialize() override;
    void FollowPath(const std::vector<GhostRecordedPosition>& samples, Vec3 startPosition);
    GhostRecordingPlayer* GetRecordingPlayer() const { return ghostRecordingPlayer.Get(); }
    /// Its current sample's flags.
    int CurrentFlags() const;
    /// The target speed factor and its easing, each physics step.
    void UpdatePlayingSpeed();
    void ShowArrow(bool shown);
    /// Places the blob shadow under it now.
    void RefreshShadow() { UpdateShadow(); }

protected:
    void OnReset(bool newGame) override;
    void OnPhysicsTick() override;

private:
    void UpdatePlayingSpeedWithRubberBanding();

    Ref<GhostRecordingPlayer> ghostRecordingPlayer;
    Ref<AvatarRagdoll> ragdoll;
};

/// The ghost's states follow its samples' flags; only the start and a reset lead out of waiting, finished and dead.
class GhostStateMachine final : public AvatarStateMachine {
protected:
    void InitActions() override;
    void InitEventMatrix() override;
};

/// Drives the ghost's body animator from its current sample.
class GhostAnimation final : public AvatarAnimation {
public:
    Ref<GhostAvatar> ghost;
    Ref<Animator> avatarAnimator;
    std::shared_ptr<AnimatorGraph> bodyController;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void UpdateAnimation() override;

private:
    /// What the updates of one step read: the animator's current and next state of layer 0 and the ghost's sample.
    struct Rec {
        Animator::StateInfo current;
        Animator::StateInfo next;
        GhostRecordedPosition sample;
        bool noVehicle = true;  ///< No mount under the ghost.
        float dt = 0.0f;        ///< The physics step, in seconds.

        bool Has(int flags) const;
    };

    static bool IsStateJump(const Animator::StateInfo& state);
    static bool IsStateBounce(const Animator::StateInfo& state);
    static void UpdateJumping(Animator& animator, const Rec& rec);
    static void UpdateSprinting(Animator& animator, const Rec& rec);
    void UpdateSpeed(Animator& animator, const Rec& rec) const;
    void UpdateTrackRotation(Animator& animator, const Rec& rec);
    static void UpdateOnFloor(Animator& animator, const Rec& rec);
    static void UpdateHitSomething(Animator& animator, const Rec& rec);
    void UpdateUsingVehicle(Animator& animator, const Rec& rec);
    static void UpdateStomping(Animator& animator, const Rec& rec);
    void UpdateBraking(Animator& animator, const Rec& rec);
    void UpdateWaitingStartVersus(Animator& animator) const;

    float lastTrackRotation = 0.0f;
    float brakingDirectionSmoothed = 0.0f;
    float jetpackCooldown = -1.0f;
};

/// Keeps the arrow's model at one size on screen: a model one unit high covers `arrowViewportSize` of its height.
class GhostArrow final : public Component {
public:
    Ref<Transform> model;
    float arrowViewportSize = 0.1f;

    void Describe(Fields& fields) override;

protected:
    void LateTick() override;
};

}  // namespace vallundo
