#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class ParticleSystem;

/// The snow that falls round the camera. It hangs in the world and trails its first parent smoothly, and snows only
/// under an open sky: not in caves, not inside a portal, and not while a weather brings its own.
class SnowfallBehaviour final : public Component {
public:
    Ref<ParticleSystem> snowfall;
    Ref<ParticleSystem> ashes;  ///< For the weathers that bring them.
    Ref<ParticleSystem> rainfall;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;

    bool MaySnow() const;

    Ref<Transform> parentTransform;
    Vec3 velocity;
};

}  // namespace vallundo
