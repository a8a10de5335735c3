#include "avatar/vehicles/vehicle.h"

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"

namespace vallundo {

// TODO(vehicles): the mounts' own behaviour; these answer as a mount that does nothing.

void Vehicle::Describe(Fields& fields) {
    Component::Describe(fields);
}

float Vehicle::MaxFuel() {
    return 100.0f;
}

void Vehicle::Unequip() {
    avatar = nullptr;
}

float Vehicle::GetAvatarMaxSpeed() {
    return avatar ? avatar->GetAttributes()->MaxSpeed * avatar->GetFlags()->maxSpeedMultiplier * maxSpeedMultiplier
                  : 0.0f;
}

float Vehicle::GetAvatarMinSpeed() {
    return avatar ? avatar->GetAttributes()->MinSpeed * minSpeedMultiplier : 0.0f;
}

float Vehicle::GetAvatarAcceleration() {
    return avatar ? avatar->GetAttributes()->Acceleration * avatar->GetFlags()->accelerationMultiplier *
                        accelerationMultiplier
                  : 0.0f;
}

void Vehicle::AddedToAvatar(Avatar& newAvatar) {
    avatar = &newAvatar;
}

void Vehicle::RemovedFromAvatar() {
    avatar = nullptr;
}

void Vehicle::VehicleActivated() {
    vehicleActive = true;
}

void Vehicle::VehicleDeactivated() {
    vehicleActive = false;
}

void Vehicle::VehicleDamaged() {
    damageResistance -= 1;
}

void Vehicle::ConsumeFuel(float seconds) {
    fuel -= fuelConsumptionRate * seconds;
}

float Vehicle::ReaminingFuelTime() const {
    return fuelConsumptionRate > 0.0f ? fuel / fuelConsumptionRate : 0.0f;
}

void Vehicle::Refuel() {
    fuel = MaxFuel();
}

void Vehicle::Hide() {
    visible = false;
}

void Vehicle::Show() {
    visible = true;
}

void Vehicle::LockPositionY(float positionY, float lockTime) {
    lockPositionY = positionY;
    lockPositionYTime = lockTime;
}

void Vehicle::IgnoreCollisionsWithPlayer() {}

void Vehicle::RegisterUsedMaterialsInLightningManager() {}

void Vehicle::OnCreated() {}

void Vehicle::OnDestroyed() {}

void Vehicle::Tick() {}

}  // namespace vallundo
