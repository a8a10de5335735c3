#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

class Animator;
class PlayerAvatar;
class SoundChannel;

/// What the reaper does while he is seen: keeps behind the player at the chase's distance, winds up when he is at
/// half a metre, and strikes a second later. The blow lands half a second into the strike: a lucky player is spared
/// and the reaper falls back; otherwise the player dies, and the reaper drifts back up the track and shrinks away.
class Reaper final : public Component {
public:
    static constexpr float REAPER_CLOSE_SOUND_MIN_PITCH = 1.0f;
    static constexpr float REAPER_CLOSE_SOUND_MAX_PITCH = 2.0f;
    static constexpr float REAPER_CLOSE_SOUND_FADE_IN_TIME = 1.0f;
    static constexpr float REAPER_CLOSE_SOUND_FADE_OUT_TIME = 1.0f;
    static constexpr float REAPER_HIT_DISTANCE = 0.5f;
    static constexpr float HIT_SUCCESS_MOVE_AWAY_TIME = 1.0f;
    static constexpr float HIT_SUCCESS_SCALE_OUT_TIME = 5.0f;
    static constexpr float HIT_ANIMATION_DELAY = 0.5f;
    static constexpr float HIT_DELAY = 1.0f;

    enum class ReaperState {
        NearPlayer = 0,
        NearPlayerWaiting = 1,
        HitPlayer = 2,
        HitPlayerSuccess = 3,
        HitPlayerMiss = 4
    };

    Ref<Animator> reaperAnimator;

    void Describe(Fields& fields) override;

    /// The chase's distance.
    float PlayerDistance() const;
    ReaperState State() const { return state; }

    /// Only when hidden: behind the player, with his sound.
    void Show();
    /// Only when shown.
    void Hide();
    void SwitchState(ReaperState newState);

private:
    void OnCreated() override;
    void PhysicsTick() override;

    bool FindPlayer();
    /// The point beside the rider that the reaper chases: he keeps the chase's distance behind it.
    Vec3 ChasedPoint() const;
    void MoveReaperBehindPlayer();
    void UpdateReaperPositionNearPlayer();
    void MoveReaperAwayPlayer(float dt);
    void UpdateSound();
    void UpdateAnimator();
    void FadeOutSound();

    ReaperState state = ReaperState::NearPlayer;
    float stateTime = 0.0f;
    Ref<Transform> trans;
    Ref<PlayerAvatar> player;
    Ref<Transform> playerTransform;
    Ref<SoundChannel> soundChannelReaperClose;
};

}  // namespace vallundo
