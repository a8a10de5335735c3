#pragma once

#include "avatar/actions/action.h"
#include "engine/math/vector.h"

namespace vallundo {

class SoundChannel;
class VehicleBird;

/// Takes the bird that the rider touched, or a new one; passes at once to the ride.
class ActEquipBird : public IAction {
public:
    explicit ActEquipBird(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float) override {}
};

/// Hanging below the bird, swinging like a pendulum with the rider's speed.
class ActUsingBird : public IAction {
public:
    static constexpr float AIR_TIME_FADE_OUT_TIME = 10.0f;

    explicit ActUsingBird(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    /// Swings the hanging point toward where the rider's velocity pulls it.
    void MoveSkeletonLikeAPendulum(float dt);
    Vec2 PendulumPosition() const { return pendulumPosition; }
    Vec2 PendulumSpeed() const { return pendulumSpeed; }

private:
    void OnAirTimeFadeOutComplete() { soundChannelAirTime = nullptr; }

    Ref<VehicleBird> bird;
    Ref<SoundChannel> soundChannelAirTime;
    float birdSmallOscilationTime = 0.0f;
    Vec2 pendulumPosition;
    Vec2 pendulumSpeed;
};

}  // namespace vallundo
