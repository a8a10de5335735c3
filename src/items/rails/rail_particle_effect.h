#pragma once

#include "engine/scene/component.h"

namespace vallundo {

class ParticleSystem;
class Spline;

/// A spark that runs along a rail, from its start to its end in `timeLength` seconds, and starts again. A rail's
/// four run a quarter of the way apart.
class RailParticleEffect final : public Component {
public:
    const Spline* spline = nullptr;  ///< The rail's, which outlives it; none, or one without length, idles.
    float offset = 0.0f;             ///< 0 to 1: how far along the rail it starts.
    float timeLength = 3.0f;         ///< Seconds for one run along the whole rail.

    void Describe(Fields& fields) override;
    /// Caches the particle system and starts.
    void Begin();
    /// Puts it at its offset, with particles that live out the rest of the run.
    void Init();
    float Time() const { return s; }

private:
    void OnFirstFrame() override { Begin(); }
    void Tick() override;

    Ref<ParticleSystem> particleSystem;
    float s = 0.0f;
};

}  // namespace vallundo
