#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

class ParticleSystem;
class Renderer;
class RigidBody;

/// The outhouse of the introduction's film, in four looks: whole, broken in by the hero, split by Zaruvi's scythe,
/// and blown apart. Each blow throws a handful of pooled planks and bursts of dust.
class OuthouseDestruction final : public Component {
public:
    /// Metres per second of a plank at full strength.
    static constexpr float PLANK_SPEED = 40.0f;
    /// Radians per second of a plank's spin at full strength.
    static constexpr float PLANK_SPIN = 60.0f;

    std::vector<Ref<ParticleSystem>> explosionParticles;
    Ref<SceneObject> explosionOrigin;
    std::vector<Ref<RigidBody>> plankTemplates;
    int maxPlanks = 30;
    Ref<Renderer> baseOuthouse;
    Ref<Renderer> destroyedByPlayer;
    Ref<Renderer> destroyedByZaruvi;
    Ref<Renderer> exploded;

    void Describe(Fields& fields) override;

    /// Throws up to `count` planks from the pool, `scale` their size and `upwardsVelocity` their lift.
    void PlankExplosion(int count, float scale, float upwardsVelocity);
    void PlayFX();
    void DestructByPlayer();
    void DestructByZaruvi();
    void Explode();
    /// Whole again, with no planks.
    void Reset();

    const std::vector<Ref<RigidBody>>& PlankPool() const { return plankPool; }
    int PoolIndex() const { return poolIndex; }

private:
    void OnFirstFrame() override;
    void OnClipEvent(std::string_view name, int value) override;
    void FillPool();
    /// Hides `from` and shows `to`, when both are there.
    static void Swap(Renderer* from, Renderer* to);

    std::vector<Ref<RigidBody>> plankPool;
    std::vector<Ref<Transform>> burstParents;
    int poolIndex = 0;
};

}  // namespace vallundo
