#pragma once

#include <map>
#include <vector>

#include "core/singleton.h"
#include "engine/math/vector.h"
#include "items/item_type.h"

namespace vallundo {

class ItemGorePart;
class ParticleSystem;

/// Holds one of each short effect of the run and plays it where it is asked for: at a place, or following a moving
/// transform. A request of another avatar does not cut short an effect that the player set off.
class ParticleSystemManager final : public ComponentSingleton<ParticleSystemManager> {
public:
    /// Farther from the player, a smashed item throws no debris.
    static constexpr float MAX_ITEM_DESTROYED_FX_DISTANCE = 100.0f;

    Ref<ParticleSystem> waterSplashParticleSystem;
    Ref<ParticleSystem> itemDestroyedByAvatarParticleSystem;
    Ref<ParticleSystem> snowSplashParticleSystem;
    Ref<ParticleSystem> mediumSnowSplashParticleSystem;
    Ref<ParticleSystem> bigSnowSplashParticleSystem;
    Ref<ParticleSystem> smallSnowPuffParticleSystem;
    Ref<ParticleSystem> hitWallParticleSystem;
    Ref<SceneObject> trapGorePartContainer;
    Ref<ParticleSystem> bloodExplosion;
    Ref<ParticleSystem> deathImpact;
    Ref<ParticleSystem> lightningSparks;
    Ref<ParticleSystem> electrocutionSparks;
    Ref<ParticleSystem> shieldEffect;
    Ref<ParticleSystem> luckyBreakEffect;
    Ref<ParticleSystem> npcShootEffect;
    Ref<ParticleSystem> npcWarningEffect;
    Ref<ParticleSystem> grindingParticles;
    Ref<ParticleSystem> railParticles;
    Ref<ParticleSystem> sideImpactParticles;
    Ref<ParticleSystem> treeShakeSnowParticles;
    Ref<ParticleSystem> explosionEffect;
    Ref<ParticleSystem> vehicleSmoke;
    Ref<ParticleSystem> npcDestroyed;
    Ref<ParticleSystem> genericShockwave;
    Ref<SceneObject> safetySpringEffect;

    void Describe(Fields& fields) override;

    void PlaySnowSplash(Vec3 position, Vec3 direction, bool isPlayer);
    void PlayMediumSnowSplash(Vec3 position, bool isPlayer);
    void PlayBigSnowSplash(Vec3 position, bool isPlayer);
    void PlaySmallSnowPuff(Vec3 position, bool isPlayer);
    void PlayHitWall(Vec3 position, Vec3 direction, bool isPlayer);
    void PlaySideImpact(Vec3 position, Vec3 direction);
    /// With gore off, a puff of snow.
    void PlayBloodExplosion(Vec3 position);
    void PlayBloodExplosion(Vec3 origin, Vec3 forward, Vec3 right, float minSize, float maxSize,
                            float maxDirectionalSize);
    /// On the floor below the origin.
    void PlayBloodExplosionWithoutSplat(Vec3 origin);
    void PlayDeathImpact(Vec3 position);
    /// These three show at STANDARD only.
    void PlayLightningSparks(Vec3 position);
    void PlayElectrocutionSparks(Vec3 position);
    void PlaySnowmobileSmokeEffect(Transform& vehicle);
    void StopSnowmobileSmokeEffect();
    void PlayShieldEffect(Transform& transform);
    void PlayLuckyBreakEffect(Transform& transform);
    void PlayNPCShootEffect(Transform& transform, Vec3 offset);
    void StopNPCShootEffect(Transform& transform);
    void PlayNPCWarningEffect(Transform& transform, Vec3 offset);
    void StopNPCWarningEffect(Transform& transform);
    void PlayTreeShakeSnow(Transform& parent, Vec3 localPosition);
    void PlayExplosion(Vec3 position);
    /// Where something heavy and hot falls into a lake's water.
    void PlayWaterSplash(Vec3 position);
    void PlayNPCDestroyed(Vec3 position);
    void PlayGenericShockwave(Vec3 position);
    /// Throws the resting debris of that kind (else the spiky kind) from the item; nothing far from the player.
    void PlayItemDestroyedByAvatarEffect(Vec3 position, Vec3 forward, float impactVelocity, ItemGoreType type);

    /// Refused, answering false, when another avatar asks for an effect that is the player's or still plays.
    bool PlayGenericParticleSystem(ParticleSystem* system, Vec3 position, bool overridePrevious, bool reset);
    /// The effect follows the transform, at the offset, until it is stopped or the transform goes.
    void PlayAndBindParticleSystem(ParticleSystem* system, Transform& transform, Vec3 offset, bool rotate);
    void PlayParticleSystem(ParticleSystem* system);
    /// Unbinds, stops, clears and hides it.
    void StopParticleSystem(ParticleSystem* system);
    /// The same, only when it followed that transform.
    void StopParticleSystem(ParticleSystem* system, const Transform& transform);
    void UnbindParticleSystem(ParticleSystem* system);
    bool UnbindParticleSystem(ParticleSystem* system, const Transform& transform);

    /// At every run reset.
    void Reset();

protected:
    void Initialize() override;

private:
    struct BoundParticleSystem {
        Ref<ParticleSystem> ps;
        Ref<Transform> trans;
        Vec3 offset;
    };

    void Tick() override;

    /// The generic step, then a turn toward the direction.
    void PlayFacing(ParticleSystem* system, Vec3 position, Vec3 direction, bool overridePrevious);

    std::map<const ParticleSystem*, bool> particlesOnUseByPlayer;
    std::map<ItemGoreType, std::vector<Ref<ItemGorePart>>> itemGoreMap;
    std::vector<BoundParticleSystem> boundParticleSystems;
};

}  // namespace vallundo
