#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class ParticleSystem;

/// Lines and rings round the rider while his magnet draws items in. Hidden until the magnet plays it.
class MagnetParticleEffect final : public Component {
public:
    static constexpr float MAGNET_DURATION = 1.0f;  ///< Seconds it shows after the last item.
    static constexpr float MAGNET_SCALE_MULT = 1.25f;

    Ref<ParticleSystem> lines;
    Ref<ParticleSystem> circles;

    void Describe(Fields& fields) override;

    /// `size` is the magnet's reach; the rings grow with it.
    void PlayEffect(float size);
    void StopEffect();

private:
    void OnFirstFrame() override;
    void Tick() override;

    float timeCounter = MAGNET_DURATION + 1.0f;
};

}  // namespace vallundo
