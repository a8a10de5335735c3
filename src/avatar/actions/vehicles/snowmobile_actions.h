#pragma once

#include "avatar/actions/action.h"
#include "engine/math/rotation.h"

namespace vallundo {

class SoundChannel;
class Transform;
class VehicleSnowmobile;

/// The states of riding a snowmobile. Each takes the snowmobile, or makes one, on entry, puts the poses back on every
/// exit, and gives the snowmobile back only when a state outside the family follows.
class ActSnowmobile : public IAction {
public:
    static constexpr float MAX_PITCH_ROTATION_SPEED = 180.0f;  ///< Degrees a second.
    static constexpr float MAX_ROLL_ANGLE = 20.0f;
    static constexpr float MAX_ROLL_PITCH_ANGLE = 10.0f;
    static constexpr float VERTICAL_OSCILATION_LEN = 0.035f;
    static constexpr float VERTICAL_OSCILATION_OFFSET = 0.075f;
    static constexpr float VERTICAL_OSCILATION_WAVE_LEN = 12.5f;

    ActSnowmobile(Avatar& avatar, ActionCode code);

    static bool IsSnowballState(ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    void ResetRotation();
    void UpdateRollRotationOnFloor(float /*time*/);
    void UpdatePitchRotationOnAir(float dt);

protected:
    /// Off the floor along its normal with both jump speeds, or with `JumpSpeed` alone.
    void Jump(bool bothSpeeds);

    Vec3 lastPosition;
    Quat lastRotation = NO_ROTATION;
    Ref<VehicleSnowmobile> snowmobile;
    Ref<Transform> snowmobileTransform;
    Ref<Transform> avatarBodyTransform;
    Vec3 snowmobilePosition;
    Vec3 avatarPositionInSnowmobile;
};

class ActSnowmobileSliding : public ActSnowmobile {
public:
    static constexpr float SLIDING_FADE_OUT_TIME = 10.0f;

    explicit ActSnowmobileSliding(Avatar& avatar) : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_SLIDING) {}

    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    void OnSlidingFadeOutComplete() { soundChannelSliding = nullptr; }

    Ref<SoundChannel> soundChannelSliding;
};

class ActSnowmobileJumping : public ActSnowmobile {
public:
    explicit ActSnowmobileJumping(Avatar& avatar) : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_JUMPING) {}

    void GetIn(const ActionArgs* list) override;
    void Update(float dt) override;
};

class ActSnowmobileDoubleJumping : public ActSnowmobile {
public:
    explicit ActSnowmobileDoubleJumping(Avatar& avatar)
        : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_DOUBLE_JUMPING) {}

    void GetIn(const ActionArgs* list) override;
    void Update(float dt) override;
};

class ActSnowmobileOnAir : public ActSnowmobile {
public:
    explicit ActSnowmobileOnAir(Avatar& avatar) : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_ON_AIR) {}

    void Update(float dt) override;
};

class ActSnowmobileBraking : public ActSnowmobile {
public:
    explicit ActSnowmobileBraking(Avatar& avatar) : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_BRAKING) {}

    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
};

/// A jetpack picked up on the snowmobile is worn beside it.
class ActSnowmobileEquipJetpack : public ActSnowmobile {
public:
    explicit ActSnowmobileEquipJetpack(Avatar& avatar);

    void GetIn(const ActionArgs* list) override;
};

/// A knock from the side, which the snowmobile pays for with fuel.
class ActSnowmobileSideImpact : public ActSnowmobile {
public:
    explicit ActSnowmobileSideImpact(Avatar& avatar);

    void GetIn(const ActionArgs* list) override;
};

}  // namespace vallundo
