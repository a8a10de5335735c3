#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class SoundChannel;
class Transform;

/// The first jump: off the floor along its normal.
class ActJumping : public IAction {
public:
    explicit ActJumping(Avatar& avatar) : ActJumping(avatar, ActionCode::JUMPING) {}
    ActJumping(Avatar& avatar, ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    virtual void PlayJumpingSound();
};

/// The second jump, in the air.
class ActDoubleJumping : public IAction {
public:
    explicit ActDoubleJumping(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
};

/// A dive down from the air that splashes rivals and items when it lands.
class ActStomping : public IAction {
public:
    explicit ActStomping(Avatar& avatar) : ActStomping(avatar, ActionCode::STOMPING) {}
    ActStomping(Avatar& avatar, ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    float maxDistance = 0.0f;  ///< The highest height reached.
};

/// The dive alone, without its sound, splash or hits.
class ActStompingFake : public IAction {
public:
    explicit ActStompingFake(Avatar& avatar) : ActStompingFake(avatar, ActionCode::FAKE_STOMPING) {}
    ActStompingFake(Avatar& avatar, ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;

private:
    float maxDistance = 0.0f;
};

/// Falling, or flying, without a jump.
class ActOnAir : public IAction {
public:
    explicit ActOnAir(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {}
    void GetOut() override;
    void Update(float dt) override;
};

/// A hop off the water.
class ActWaterSkipping : public IAction {
public:
    explicit ActWaterSkipping(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;

    void PlayWaterSplashEffect() {}
};

/// A jump off a rail, with two full turns of the body in its first moments.
class ActGrindingJumping : public ActJumping {
public:
    static constexpr float ROTATION_TIME = 0.75f;

    explicit ActGrindingJumping(Avatar& avatar);

    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
    void PlayJumpingSound() override;

    void OnRailJumpFadeOut() { soundChannelJump = nullptr; }

private:
    Ref<Transform> avatarTransform;  ///< The visible body.
    Ref<SoundChannel> soundChannelJump;
};

}  // namespace vallundo
