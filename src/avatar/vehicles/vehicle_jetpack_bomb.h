#pragma once

#include "avatar/vehicles/vehicle_jetpack.h"
#include "engine/base/enum_names.h"

namespace vallundo {

/// The jetpack of a timed-bomb challenge: it does not fly, and its lights count the bomb down. Dropped, it vanishes.
class VehicleJetpackBomb final : public VehicleJetpack {
public:
    enum class State { Idle = 0, Blinking = 1, Exploded = 2 };

    float RedBlinkStartTime = 5.0f;       ///< Seconds left on the bomb at which the red light starts blinking.
    float RedBlinkStartFrequency = 2.0f;  ///< Blinks a second then.
    float RedBlinkEndFrequency = 10.0f;   ///< Blinks a second at the end.
    Ref<SceneObject> blackLight;
    Ref<SceneObject> greenLight;
    Ref<SceneObject> redLight;

    void Describe(Fields& fields) override;

    bool CanFly() override { return false; }
    void Unequip() override;

    /// Steps the lights with so many seconds left on the bomb.
    void UpdateLights(float secondsLeft);
    State GetLightState() const { return state; }
    bool RedLightOn() const { return redLightOn; }

protected:
    void OnVehicleActivated() override {}
    void OnVehicleDeactivated() override {}
    void OnAddedToAvatar() override;
    void OnRemovedFromAvatar() override {}
    /// Also shows the challenge's bomb countdown on the lights and the fuel gauge.
    void Tick() override;

private:
    void SetLights(bool green, bool black, bool red);

    State state = State::Idle;
    bool redLightOn = false;
    float blinkTime = 0.0f;
};

}  // namespace vallundo
