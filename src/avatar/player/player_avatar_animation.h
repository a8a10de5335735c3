#pragma once

#include <array>

#include "avatar/action_code.h"
#include "avatar/avatar_animation.h"
#include "engine/math/vector.h"

namespace vallundo {

class Animator;
class AnimatorGraph;

/// Writes the body animator's parameters once a physics step from the avatar's action, flags and motion. The graph
/// picks the clips; its state tags tell this code whether a one-shot has already begun: "jump", "bounce",
/// "bounceEnd", "spring" and "victory".
class PlayerAvatarAnimation final : public AvatarAnimation {
public:
    static constexpr float REAPER_CLOSE_ANIMATION_MIN_TIME = 0.5f;
    static constexpr float REAPER_CLOSE_ANIMATION_MAX_TIME = 1.5f;
    static constexpr float REAPER_CLOSE_ANIMATION_DELAY_MIN_TIME = 2.5f;
    static constexpr float REAPER_CLOSE_ANIMATION_DELAY_MAX_TIME = 4.5f;
    static constexpr float TRACK_ROTATION_SPEED = 180.0f;      ///< Degrees a second that the lean follows its target.
    static constexpr float ROTATION_SMOOTH_PRECISION = 10.0f;  ///< Steering is sampled to tenths.
    static constexpr int SMOOTHED_SAMPLES = 5;

    Ref<Animator> avatarAnimator;  ///< The body's; the character builder sets it.
    /// The graph that the body runs in a run, given to its animator when it has another or none.
    std::shared_ptr<AnimatorGraph> bodyController;
    /// The face's graph; the head that the character builder puts on gets it and the face's driver.
    std::shared_ptr<AnimatorGraph> headController;

    void Describe(Fields& fields) override;

    void Initialize() override;

    void UpdateAnimation() override;
    /// The body has reached the end of the wall bounce.
    bool IsHitWallAnimationFinished() override;

    /// The mean of the last steering samples.
    float GetAvatarHorizontalRotationSmoothed() const;

private:
    void SetUpFace();
    void WriteJumping();
    void WriteHits();
    void WriteVehicles(float dt);
    void WriteBraking(float dt);
    /// First over the line and alive.
    bool WonTheRace() const;
    void WriteVictory();
    void WriteTrackRotation(float dt);
    void WriteReaperClose(float dt);
    void WriteDirection();
    void WriteSpringAndSmack();

    bool CurrentOrNextTagged(std::string_view tag) const;

    float lastTrackRotation = 0.0f;
    std::array<float, SMOOTHED_SAMPLES> smoothedValues{};
    int smoothedValuesIndex = 0;
    float reaperCloseAnimationTime = 0.0f;
    float reaperCloseAnimationDelay = 0.0f;
    float brakingDirectionSmoothed = 0.0f;
    Vec3 lastPosition;
    ActionCode avatarState = ActionCode::NONE;
    bool avatarOnFloor = false;
    float jetpackCooldown = 0.0f;
};

/// A developer's stand-in for the player's animation that loops the reaction to the reaper close behind: two calm
/// seconds, then the body's reaction, and a second later the face's terror, every six seconds.
class PlayerAvatarAnimationTestReaperClose final : public AvatarAnimation {
public:
    static constexpr float LOOP_TIME = 6.0f;
    static constexpr float BODY_REACTS_AT = 4.0f;  ///< Seconds left in the loop.
    static constexpr float FACE_REACTS_AT = 3.0f;

    Ref<Animator> avatarAnimator;
    Ref<Animator> headAnimator;

    void Describe(Fields& fields) override;
    void UpdateAnimation() override;

private:
    float t = 0.0f;
};

}  // namespace vallundo
