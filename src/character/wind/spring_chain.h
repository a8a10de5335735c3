#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class PlayerAvatar;
class RigidBody;
class WindManager;

/// A loose bone on a body, pulled toward the object it hangs from by a spring, pushed by wind and damped: the tail of a
/// scarf. The pulls are accelerations, so the body's mass does not matter.
class SpringChain final : public Component {
public:
    Ref<SceneObject> target;        ///< What it hangs from.
    float springForce = 75.0f;      ///< Acceleration for each metre of stretch.
    float maxDistance = 1.0f;       ///< Metres; it is never farther from the target.
    float damping = 0.95f;          ///< The share of its velocity lost in a second.
    bool localOrientation = false;  ///< Faces the target with the target's up, not its forward and the world's up.
    bool globalWind = false;        ///< Follows the scene's wind instead of its own.
    Vec3 windDirection{0.0f, 1.0f, 0.0f};
    float windMagnitude = 5.0f;
    float windOscillationMagnitude = 3.0f;
    float windOscillationFrequency = 3.0f;
    bool autoRestLength = false;  ///< The rest length is the distance at the start.
    float restLength = 0.25f;     ///< Metres.

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;
    void PhysicsTick() override;
    /// The spring's pull, and its own up.
    void DrawDebugShapes() override;

    /// Puts it back within reach of the target; answers the direction to the target and the distance after that.
    float PullInReach(Vec3& direction);

    Ref<Transform> targetTransform;
    Ref<Transform> trans;
    Ref<WindManager> windManager;
    Ref<PlayerAvatar> player;
    Ref<RigidBody> body;
};

}  // namespace vallundo
