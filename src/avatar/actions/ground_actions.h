#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class SoundChannel;

/// Riding on the floor.
class ActSliding : public IAction {
public:
    static constexpr float ACCELERATE_SOUND_DURATION = 0.5f;  ///< Real seconds between two pushes' sounds.
    static constexpr float SLIDING_FADE_OUT_TIME = 10.0f;

    explicit ActSliding(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    void OnSlidingFadeOutComplete() { soundChannelSliding = nullptr; }

private:
    Ref<SoundChannel> soundChannelSliding;
    float lastAccelerateSoundTime = -1e9f;
};

/// Riding with the jump button held: faster, and burning nitro while there is some.
class ActSpriting : public IAction {
public:
    static constexpr float ACCELERATE_SOUND_DURATION = 0.3f;
    static constexpr float SPRINTING_FADE_OUT_TIME = 10.0f;

    explicit ActSpriting(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    void OnSprintingFadeOutComplete() { soundChannelSprinting = nullptr; }

private:
    Ref<SoundChannel> soundChannelSprinting;
    float lastAccelerateSoundTime = -1e9f;
};

/// Braking straight, harder the longer it lasts, down to half the minimum speed.
class ActBraking : public IAction {
public:
    explicit ActBraking(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;
};

/// Braking turned to one side, the side that the rider tilted to when it began.
class ActSlaloming : public IAction {
public:
    explicit ActSlaloming(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
};

/// The boost of an accelerator pad: the speed factors ease toward the pad's, then back to 1 for its last half
/// second.
class ActAccelerator : public IAction {
public:
    static constexpr float ACCELERATOR_SMOOTH_TIME = 0.5f;

    explicit ActAccelerator(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    void UpdateAccelerator(float dt);

private:
    float acceleratorMaxSpeedMultiplier = 1.0f;
    float acceleratorAccelerationMultiplier = 1.0f;
    float acceleratorGravityMultiplier = 1.0f;
    float acceleratorMaxSpeedMultiplierT = 0.0f;  ///< The smoothing velocities, kept between boosts.
    float acceleratorAccelerationMultiplierT = 0.0f;
    float acceleratorGravityMultiplierT = 0.0f;
};

/// A knock from the side: one step of effect and a second of immunity, then the rider rides on.
class ActSideImpact : public IAction {
public:
    explicit ActSideImpact(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float) override {}
};

}  // namespace vallundo
