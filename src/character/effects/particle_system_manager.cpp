/*
 * Plays the run's shared short effects, each from a single particle system that is moved to
 * wherever it is next wanted. Requests at a fixed place go through PlayGenericParticleSystem,
 * which settles by the marks in particlesOnUseByPlayer whether a request may take the system over.
 * Requests that follow something go through PlayAndBindParticleSystem, and Tick then moves every
 * bound system after its transform. Both routes halt the system through StopParticleSystem before
 * restarting it, which also drops an older binding. Item debris works apart from this: Initialize
 * sorts the hidden pieces by kind, and a smash wakes those that are at rest.
 */
#include "character/effects/particle_system_manager.h"

#include "character/char_helper.h"
#include "character/gore/blood_fan.h"
#include "character/quality_manager.h"
#include "core/config_params.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "items/item_gore_part.h"

namespace vallundo {

REGISTER_COMPONENT(ParticleSystemManager);

namespace {

/// The blood goes onto what the rider stands on.
constexpr float BLOOD_RAY_LENGTH = 500.0f;
constexpr LayerMask BLOOD_RAY_MASK = 10240;
// Pushed out along the surface normal, while BLOOD_RAISE goes straight up; on level floor the two
// add up to 0.15 above the hit point, and on a slope the first part leans with the surface.
constexpr float BLOOD_ABOVE_FLOOR = 0.05f;
constexpr float BLOOD_RAISE = 0.1f;

/// How debris flies from a smash: from about the middle of the item, whose place is its foot on the snow, spread
/// about the avatar's way, lifted, and tumbling.
constexpr float DEBRIS_SPREAD = 0.1f;
// A share of the impact speed, not a height: the flight direction is multiplied by that speed
// after the lift is added.
constexpr float DEBRIS_LIFT = 0.25f;
constexpr float DEBRIS_SPEED_VARIATION = 0.25f;
constexpr float DEBRIS_SPIN = 10000.0f;

/// The item stands on the snow: a piece started below it would fall through the track, so the offset is mirrored
/// up.
Vec3 AboveTheSnow(Vec3 offset) {
    // A point drawn at (0.6, -0.8, 0) becomes (0.6, 0.8, 0), so the piece keeps its distance from
    // the item and only changes sides.
    offset.y = std::abs(offset.y);
    return offset;
}

/// Its own, as the debris only decorates: a smash never changes a seeded run.
RandomSource& DebrisRandom() {
    // Created at the first smash and kept from then on, so later smashes continue the same
    // sequence instead of repeating the first one's scatter.
    static RandomSource source{0xDEB5};
    return source;
}

constexpr Vec3 BOUND_TURN{0.0f, 180.0f, 0.0f};
constexpr Vec3 TREE_SNOW_TURN{0.0f, 180.0f, 180.0f};
constexpr float TREE_SNOW_SCALE = 1.5f;

// An exact match, not a minimum: HIGH and ULTRA answer false as well.
bool AtStandardOnly() {
    return QualityManager::GetQuality() == Quality::STANDARD;
}

}  // namespace

// Each public reference is listed under its own member name. The marks, the debris map and the
// bindings are left out, as they are filled while running.
void ParticleSystemManager::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("waterSplashParticleSystem", waterSplashParticleSystem);
    fields.Add("itemDestroyedByAvatarParticleSystem", itemDestroyedByAvatarParticleSystem);
    fields.Add("snowSplashParticleSystem", snowSplashParticleSystem);
    fields.Add("mediumSnowSplashParticleSystem", mediumSnowSplashParticleSystem);
    fields.Add("bigSnowSplashParticleSystem", bigSnowSplashParticleSystem);
    fields.Add("smallSnowPuffParticleSystem", smallSnowPuffParticleSystem);
    fields.Add("hitWallParticleSystem", hitWallParticleSystem);
    fields.Add("trapGorePartContainer", trapGorePartContainer);
    fields.Add("bloodExplosion", bloodExplosion);
    fields.Add("deathImpact", deathImpact);
    fields.Add("lightningSparks", lightningSparks);
    fields.Add("electrocutionSparks", electrocutionSparks);
    fields.Add("shieldEffect", shieldEffect);
    fields.Add("luckyBreakEffect", luckyBreakEffect);
    fields.Add("npcShootEffect", npcShootEffect);
    fields.Add("npcWarningEffect", npcWarningEffect);
    fields.Add("grindingParticles", grindingParticles);
    fields.Add("railParticles", railParticles);
    fields.Add("sideImpactParticles", sideImpactParticles);
    fields.Add("treeShakeSnowParticles", treeShakeSnowParticles);
    fields.Add("explosionEffect", explosionEffect);
    fields.Add("vehicleSmoke", vehicleSmoke);
    fields.Add("npcDestroyed", npcDestroyed);
    fields.Add("genericShockwave", genericShockwave);
    fields.Add("safetySpringEffect", safetySpringEffect);
}

void ParticleSystemManager::Initialize() {
    // Both maps are emptied before they are filled, so running this again does not list a debris
    // piece twice.
    particlesOnUseByPlayer.clear();
    for (const Ref<ParticleSystem>* system :
         {&snowSplashParticleSystem, &mediumSnowSplashParticleSystem, &bigSnowSplashParticleSystem,
          &smallSnowPuffParticleSystem, &hitWallParticleSystem}) {
        // References left unset are skipped. Systems outside this list get their mark, starting at
        // false, at their first generic request.
        if (*system) {
            particlesOnUseByPlayer[system->Get()] = false;
        }
    }
    itemGoreMap.clear();
    if (trapGorePartContainer) {
        for (ItemGorePart* part :
             trapGorePartContainer->GetComponentsInChildren<ItemGorePart>(Search::IncludeInactive)) {
            // The search has to include inactive objects because the pieces are hidden right here;
            // a second run would otherwise miss them. Being inactive is also what marks a piece as
            // free for the next smash.
            part->Initialize();
            part->Object().SetActive(false);
            itemGoreMap[part->type].emplace_back(part);
        }
    }
}

void ParticleSystemManager::Tick() {
    // Walks from the back, so erasing entry i only shifts entries that were already handled. When
    // the followed transform is gone, only the binding is dropped: the effect is not stopped and
    // stays at its last position.
    for (std::size_t i = boundParticleSystems.size(); i-- > 0;) {
        BoundParticleSystem& bound = boundParticleSystems[i];
        if (!bound.trans) {
            boundParticleSystems.erase(boundParticleSystems.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (bound.ps) {
            bound.ps->GetTransform().SetPosition(bound.trans->Position() + bound.offset);
        }
    }
}

// A request with overridePrevious set is refused only for a null system. Without it, the request
// also fails while the system is marked or playing. A granted request rewrites the mark with its
// own overridePrevious, and a refused one changes neither the mark nor the effect.
bool ParticleSystemManager::PlayGenericParticleSystem(ParticleSystem* system, Vec3 position, bool overridePrevious,
                                                      bool reset) {
    if (system == nullptr) {
        return false;
    }
    // Held by reference so that the assignment at the end writes into the map. Looking up an
    // unknown system inserts it as false, meaning not the player's.
    bool& playersMark = particlesOnUseByPlayer[system];
    if (!overridePrevious && (playersMark || system->IsPlaying())) {
        return false;
    }
    if (reset) {
        // Besides clearing the old burst, this removes any binding; otherwise the next Tick would
        // pull the effect away from the position set below.
        StopParticleSystem(system);
        system->GetTransform().SetPosition(position);
        PlayParticleSystem(system);
    } else {
        system->GetTransform().SetPosition(position);
    }
    playersMark = overridePrevious;
    return true;
}

void ParticleSystemManager::PlayAndBindParticleSystem(ParticleSystem* system, Transform& transform, Vec3 offset,
                                                      bool rotate) {
    if (system == nullptr) {
        return;
    }
    // Has to come before the push, because it erases every binding of this system. It also means
    // that a second target takes the effect over from the first, so one system never follows two
    // transforms through this method.
    StopParticleSystem(system);
    boundParticleSystems.push_back({system, &transform, offset});
    // Placed at once rather than at the next Tick, so the effect does not start at the place of
    // its previous use.
    system->GetTransform().SetPosition(transform.Position() + offset);
    if (rotate) {
        system->GetTransform().SetLocalEulerAngles(BOUND_TURN);
    }
    PlayParticleSystem(system);
}

void ParticleSystemManager::PlayParticleSystem(ParticleSystem* system) {
    if (system == nullptr) {
        return;
    }
    // Undoes the deactivation done by StopParticleSystem, so it precedes Play.
    system->Object().SetActive(true);
    system->Play();
}

void ParticleSystemManager::StopParticleSystem(ParticleSystem* system) {
    if (system == nullptr) {
        return;
    }
    UnbindParticleSystem(system);
    system->Stop();
    system->Clear();
    system->Object().SetActive(false);
}

// Guards a shared effect against a late stop. If it first followed A and was then bound to B, a
// stop for A finds no matching pair and leaves B's effect running.
void ParticleSystemManager::StopParticleSystem(ParticleSystem* system, const Transform& transform) {
    if (UnbindParticleSystem(system, transform)) {
        StopParticleSystem(system);
    }
}

void ParticleSystemManager::UnbindParticleSystem(ParticleSystem* system) {
    std::erase_if(boundParticleSystems, [system](const BoundParticleSystem& bound) { return bound.ps == system; });
}

// Removes one entry at most, the latest that matches both system and transform, and reports
// whether there was one. The overload without a transform removes all entries of the system.
bool ParticleSystemManager::UnbindParticleSystem(ParticleSystem* system, const Transform& transform) {
    for (std::size_t i = boundParticleSystems.size(); i-- > 0;) {
        const BoundParticleSystem& bound = boundParticleSystems[i];
        if (bound.ps == system && bound.trans == &transform) {
            boundParticleSystems.erase(boundParticleSystems.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void ParticleSystemManager::PlayFacing(ParticleSystem* system, Vec3 position, Vec3 direction, bool overridePrevious) {
    // The turn depends on the request being granted, so a refused one cannot swing an effect that
    // is still playing for someone else. It also keeps a null system from being dereferenced.
    if (PlayGenericParticleSystem(system, position, overridePrevious, true)) {
        system->GetTransform().LookAt(position + direction);
    }
}

void ParticleSystemManager::PlaySnowSplash(Vec3 position, Vec3 direction, bool isPlayer) {
    PlayFacing(snowSplashParticleSystem.Get(), position, direction, isPlayer);
}

void ParticleSystemManager::PlayMediumSnowSplash(Vec3 position, bool isPlayer) {
    PlayGenericParticleSystem(mediumSnowSplashParticleSystem.Get(), position, isPlayer, true);
}

void ParticleSystemManager::PlayBigSnowSplash(Vec3 position, bool isPlayer) {
    PlayGenericParticleSystem(bigSnowSplashParticleSystem.Get(), position, isPlayer, true);
}

void ParticleSystemManager::PlaySmallSnowPuff(Vec3 position, bool isPlayer) {
    PlayGenericParticleSystem(smallSnowPuffParticleSystem.Get(), position, isPlayer, true);
}

void ParticleSystemManager::PlayHitWall(Vec3 position, Vec3 direction, bool isPlayer) {
    PlayFacing(hitWallParticleSystem.Get(), position, direction, isPlayer);
}

// There is no isPlayer argument here: the impact always counts as the player's and so restarts the
// effect even while it plays.
void ParticleSystemManager::PlaySideImpact(Vec3 position, Vec3 direction) {
    PlayFacing(sideImpactParticles.Get(), position, direction, true);
}

void ParticleSystemManager::PlayBloodExplosion(Vec3 position) {
    if (ConfigParams::Instance()->useGore) {
        PlayGenericParticleSystem(bloodExplosion.Get(), position, true, true);
    } else {
        // The puff is asked for without override, so it yields to one that is still playing or
        // marked as the player's, whereas the blood above restarts every time.
        PlayGenericParticleSystem(smallSnowPuffParticleSystem.Get(), position, false, true);
    }
}

// With gore off, the directions and sizes go unused and only the origin matters.
void ParticleSystemManager::PlayBloodExplosion(Vec3 origin, Vec3 forward, Vec3 right, float minSize, float maxSize,
                                               float maxDirectionalSize) {
    if (!ConfigParams::Instance()->useGore) {
        PlaySmallSnowPuff(origin, false);
        return;
    }
    PlayBloodFan(origin, forward, right, {minSize, maxSize, maxDirectionalSize, 0.0f});
}

// With gore on, the burst moves down to the surface the ray meets, and nothing plays if the ray
// meets none. With gore off, the puff stays at the origin and no ray is cast.
void ParticleSystemManager::PlayBloodExplosionWithoutSplat(Vec3 origin) {
    if (!ConfigParams::Instance()->useGore) {
        PlaySmallSnowPuff(origin, false);
        return;
    }
    if (const std::optional<RaycastHit> hit = Physics::Raycast({origin, DOWN}, BLOOD_RAY_LENGTH, BLOOD_RAY_MASK)) {
        PlayBloodExplosion(hit->Point + hit->Normal * BLOOD_ABOVE_FLOOR + UP * BLOOD_RAISE);
    }
}

void ParticleSystemManager::PlayDeathImpact(Vec3 position) {
    PlayGenericParticleSystem(deathImpact.Get(), position, true, true);
}

void ParticleSystemManager::PlayLightningSparks(Vec3 position) {
    if (AtStandardOnly()) {
        PlayGenericParticleSystem(lightningSparks.Get(), position, true, true);
    }
}

void ParticleSystemManager::PlayElectrocutionSparks(Vec3 position) {
    if (AtStandardOnly()) {
        PlayGenericParticleSystem(electrocutionSparks.Get(), position, true, true);
    }
}

void ParticleSystemManager::PlaySnowmobileSmokeEffect(Transform& vehicle) {
    if (!AtStandardOnly()) {
        return;
    }
    // Turns the vehicle itself, not the smoke: the shortest rotation that brings its up axis to
    // world up is applied on top of its present rotation. At other quality levels the early return
    // leaves the vehicle as it is.
    vehicle.SetRotation(FromToRotation(vehicle.Up(), UP) * vehicle.Rotation());
    PlayAndBindParticleSystem(vehicleSmoke.Get(), vehicle, ZERO, false);
}

// Takes no vehicle, so it ends the smoke whichever vehicle it follows.
void ParticleSystemManager::StopSnowmobileSmokeEffect() {
    if (AtStandardOnly()) {
        StopParticleSystem(vehicleSmoke.Get());
    }
}

void ParticleSystemManager::PlayShieldEffect(Transform& transform) {
    PlayAndBindParticleSystem(shieldEffect.Get(), transform, ZERO, false);
}

void ParticleSystemManager::PlayLuckyBreakEffect(Transform& transform) {
    PlayAndBindParticleSystem(luckyBreakEffect.Get(), transform, ZERO, false);
}

void ParticleSystemManager::PlayNPCShootEffect(Transform& transform, Vec3 offset) {
    PlayAndBindParticleSystem(npcShootEffect.Get(), transform, offset, false);
}

// Passing the transform matters because all shooters share one system; see the two-argument
// StopParticleSystem.
void ParticleSystemManager::StopNPCShootEffect(Transform& transform) {
    StopParticleSystem(npcShootEffect.Get(), transform);
}

void ParticleSystemManager::PlayNPCWarningEffect(Transform& transform, Vec3 offset) {
    PlayAndBindParticleSystem(npcWarningEffect.Get(), transform, offset, false);
}

void ParticleSystemManager::StopNPCWarningEffect(Transform& transform) {
    StopParticleSystem(npcWarningEffect.Get(), transform);
}

void ParticleSystemManager::PlayTreeShakeSnow(Transform& parent, Vec3 localPosition) {
    ParticleSystem* system = treeShakeSnowParticles.Get();
    // ZERO is only a placeholder, since the local pose below decides the place. With override set,
    // the request can fail only when the system is null, which makes this the null check for the
    // lines that follow.
    if (!PlayGenericParticleSystem(system, ZERO, true, true)) {
        return;
    }
    Transform& transform = system->GetTransform();
    transform.SetParent(&parent, KeepPose::World);
    // Comes after SetParent, as the position and turn are meant relative to the new parent and
    // replace the world pose that was kept.
    transform.SetLocalPose(localPosition, Euler(TREE_SNOW_TURN));
    transform.SetLocalScale(ONE * TREE_SNOW_SCALE);
    // Opaque white, with no second colour to draw each flake's tint toward.
    system->StartColor = Color::WHITE;
    system->OtherStartColor.reset();
}

// Skips the generic route, so it neither reads nor changes the player's mark and restarts the
// effect on every call.
void ParticleSystemManager::PlayExplosion(Vec3 position) {
    ParticleSystem* system = explosionEffect.Get();
    if (system == nullptr) {
        return;
    }
    StopParticleSystem(system);
    system->GetTransform().SetPosition(position);
    PlayParticleSystem(system);
}

void ParticleSystemManager::PlayWaterSplash(Vec3 position) {
    PlayGenericParticleSystem(waterSplashParticleSystem.Get(), position, true, true);
}

void ParticleSystemManager::PlayNPCDestroyed(Vec3 position) {
    PlayGenericParticleSystem(npcDestroyed.Get(), position, true, true);
}

void ParticleSystemManager::PlayGenericShockwave(Vec3 position) {
    PlayGenericParticleSystem(genericShockwave.Get(), position, true, true);
}

void ParticleSystemManager::PlayItemDestroyedByAvatarEffect(Vec3 position, Vec3 forward, float impactVelocity,
                                                            ItemGoreType type) {
    // Measured from the player's avatar, not from whoever smashed the item. At exactly 100 debris
    // still flies.
    if (Distance(CharHelper::GetAvatarPosition(), position) > MAX_ITEM_DESTROYED_FX_DISTANCE) {
        return;
    }
    auto parts = itemGoreMap.find(type);
    if (parts == itemGoreMap.end()) {
        // A kind without pieces of its own borrows the spiky ones; if there are none either, the
        // smash stays without debris.
        parts = itemGoreMap.find(ItemGoreType::Spiky);
    }
    if (parts == itemGoreMap.end()) {
        return;
    }
    RandomSource& random = DebrisRandom();
    for (const Ref<ItemGorePart>& part : parts->second) {
        // Pieces still flying from an earlier smash are left alone.
        if (!part || part->Object().ActiveSelf()) {
            continue;
        }
        part->Object().SetActive(true);
        part->Reset();
        part->GetTransform().SetPosition(position + AboveTheSnow(random.OnUnitSphere()));
        const Vec3 spin = random.OnUnitSphere() * DEBRIS_SPIN;
        // Each term is a share of the impact speed. With forward (0, 0, 1), speed 20 and the
        // random spread left out, a piece leaves at 20 to 25 forward and 5 to 6.25 upward,
        // depending on the variation drawn below.
        const Vec3 way = forward + random.OnUnitSphere() * DEBRIS_SPREAD + UP * DEBRIS_LIFT;
        const Vec3 velocity = way * impactVelocity * (1.0f + DEBRIS_SPEED_VARIATION * random.Range(0.0f, 1.0f));
        // A piece without a rigid body is still shown and placed, but gets no spin or speed from
        // here.
        if (RigidBody* body = part->GetComponent<RigidBody>()) {
            body->SetAngularVelocity(spin);
            body->SetVelocity(velocity);
        }
    }
}

// Halts the water splash alone; the bindings, the marks and the debris pieces keep their state.
void ParticleSystemManager::Reset() {
    if (ParticleSystem* water = waterSplashParticleSystem.Get()) {
        water->Stop();
        water->Clear();
        water->Object().SetActive(false);
    }
}

}  // namespace vallundo
