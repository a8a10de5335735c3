#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class SoundChannel;
class VehicleSnowball;

/// The states of rolling inside a snowball. Each takes the ball, or makes one, on entry, and gives it back only when
/// a state outside the family follows.
class ActSnowball : public IAction {
public:
    ActSnowball(Avatar& avatar, ActionCode code);

    static bool IsSnowballState(ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

protected:
    Ref<VehicleSnowball> snowball;
};

class ActSnowballSliding : public ActSnowball {
public:
    static constexpr float SLIDING_FADE_OUT_TIME = 10.0f;

    explicit ActSnowballSliding(Avatar& avatar) : ActSnowball(avatar, ActionCode::SNOWBALL_SLIDING) {}

    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    void OnSlidingFadeOutComplete() { soundChannelSliding = nullptr; }

    Ref<SoundChannel> soundChannelSliding;
};

/// A jump of both jump speeds, with no cap and no sound.
class ActSnowballJumping : public ActSnowball {
public:
    explicit ActSnowballJumping(Avatar& avatar) : ActSnowball(avatar, ActionCode::SNOWBALL_JUMPING) {}

    void GetIn(const ActionArgs* list) override;
    void Update(float dt) override;
};

class ActSnowballOnAir : public ActSnowball {
public:
    explicit ActSnowballOnAir(Avatar& avatar) : ActSnowball(avatar, ActionCode::SNOWBALL_ON_AIR) {}

    void Update(float dt) override;
};

/// A jetpack picked up inside the ball is worn beside it.
class ActSnowballEquipJetpack : public ActSnowball {
public:
    explicit ActSnowballEquipJetpack(Avatar& avatar);

    void GetIn(const ActionArgs* list) override;
};

}  // namespace vallundo
