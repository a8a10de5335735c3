#pragma once

#include "avatar/vehicles/vehicle.h"

namespace vallundo {

class SnowTrailTarget;

/// A giant snowball around the rider, who rolls inside it: it grows at the start, turns with the distance travelled
/// and shrinks through its last second of fuel.
class VehicleSnowball final : public Vehicle {
public:
    float snowballSphereRadius = 1.0f;   ///< Metres; the radius that the rolling angle is worked out with.
    float snowballRotationScale = 0.2f;  ///< Slows the roll, which at full speed would be a blur.
    float startScale = 0.2f;             ///< Its size when first equipped, and once it has shrunk.
    float growTime = 0.2f;               ///< Seconds to full size.
    float shrinkTime = 1.0f;             ///< The last seconds of fuel, over which it shrinks.
    Ref<SnowTrailTarget> trailTarget;    ///< The groove that it presses into the snow, which draws itself.

    void Describe(Fields& fields) override;

    int MaxDamageResistance() override { return 9999; }
    int GetShopItemId() override { return 103; }

    /// One physics step of the snowball states.
    void UpdateSnowball(float dt);
    void RotateByTravelledDistance();
    float SphereRadius() const { return sphereRadius; }

protected:
    void OnVehicleAwake() override;
    void OnAddedToAvatar() override;

private:
    /// Keeps a smaller ball on the ground.
    void SeatOnFloor();

    float growT = 0.0f;
    Vec3 lastPos;
    Ref<Transform> avatarTransform;
    Ref<Transform> trans;
    float sphereRadius = 0.0f;
    Ref<Transform> avatarSceneObjectTransform;
};

}  // namespace vallundo
