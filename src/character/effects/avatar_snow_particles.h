#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class ParticleSystem;

/// The snow that the board throws up: a spray from each edge while riding, one to the side while braking or
/// slaloming, and a splash on landing. In the air the sprays stop and stay behind.
class AvatarSnowParticles final : public Component {
public:
    /// The slalom spray's turns when the rider brakes to one side.
    static const Quat slalomLeft;
    static const Quat slalomRight;

    Ref<ParticleSystem> trailParticlesLeft;
    Ref<ParticleSystem> trailParticlesRight;
    Ref<ParticleSystem> slalomParticles;
    Ref<Transform> slalomTransform;

    void Describe(Fields& fields) override;

    /// The board is the parent at this moment.
    void Initialize();

private:
    void PhysicsTick() override;

    void SetSprays(bool left, bool right);

    Ref<Avatar> avatar;
    Ref<Transform> snowboardTransform;
    bool prevOnFloor = false;
    bool prevSlalomOrBrake = false;
    bool prevJumping = false;
};

}  // namespace vallundo
