/*
 * Takes the outhouse through its looks, one blow at a time, with flying planks and dust. The first
 * frame notes the parent of each burst, fills a pool of hidden planks and shows the whole
 * outhouse. Each blow then throws planks, replays the bursts and swaps one renderer for the next.
 * A blow hides only the look that comes right before its own, so they must come in the order
 * DestructByPlayer, DestructByZaruvi, Explode. Reset puts the bursts back under their parents and
 * destroys the planks.
 */
#include "run/introduction/outhouse_destruction.h"

#include <algorithm>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

/// Of a plank's drawn size, at the blow's full scale.
constexpr float PLANK_SIZE = 0.8f;

/// A direction in the upper half of the unit sphere.
Vec3 UpwardDirection() {
    Vec3 direction = Random().OnUnitSphere();
    // Mirrors the lower half upwards and keeps the length at 1: (0.6, -0.8, 0) becomes (0.6, 0.8,
    // 0).
    direction.y = std::abs(direction.y);
    return direction;
}

}  // namespace

REGISTER_COMPONENT(OuthouseDestruction);

void OuthouseDestruction::Describe(Fields& fields) {
    fields.Add("explosionParticles", explosionParticles);
    fields.Add("explosionOrigin", explosionOrigin);
    fields.Add("plankTemplates", plankTemplates);
    fields.Add("maxPlanks", maxPlanks);
    fields.Add("baseOuthouse", baseOuthouse);
    fields.Add("destroyedByPlayer", destroyedByPlayer);
    fields.Add("destroyedByZaruvi", destroyedByZaruvi);
    fields.Add("exploded", exploded);
}

void OuthouseDestruction::OnFirstFrame() {
    for (const Ref<ParticleSystem>& burst : explosionParticles) {
        // An empty burst still adds an entry, so that both lists share their indices; Reset relies
        // on that.
        burstParents.push_back(burst ? burst->GetTransform().Parent() : nullptr);
    }
    FillPool();
    // The looks are set only when all four renderers are there; otherwise they stay as the scene
    // has them.
    if (baseOuthouse && destroyedByPlayer && destroyedByZaruvi && exploded) {
        baseOuthouse->SetEnabled(true);
        destroyedByPlayer->SetEnabled(false);
        destroyedByZaruvi->SetEnabled(false);
        exploded->SetEnabled(false);
    }
}

void OuthouseDestruction::FillPool() {
    // Empty references are dropped first, so the random pick below cannot land on one.
    std::vector<RigidBody*> templates;
    for (const Ref<RigidBody>& each : plankTemplates) {
        if (each) {
            templates.push_back(each.Get());
        }
    }
    if (templates.empty()) {
        return;
    }
    for (int index = 0; index < maxPlanks; ++index) {
        const RigidBody& chosen = *templates[Random().Range(0, static_cast<int>(templates.size()))];
        SceneObject& plank = Instantiate(chosen.Object(), &GetTransform());
        // Planks wait inactive under the outhouse until a blow throws them.
        plank.SetActive(false);
        plankPool.push_back(plank.GetComponent<RigidBody>());
    }
    poolIndex = 0;
}

void OuthouseDestruction::OnClipEvent(std::string_view name, int /*value*/) {
    if (name == "Explode") {
        Explode();
    }
}

void OuthouseDestruction::PlankExplosion(int count, float scale, float upwardsVelocity) {
    // Nothing to throw before the pool is filled, or when it has no templates.
    if (plankPool.empty()) {
        return;
    }
    const int pool = static_cast<int>(plankPool.size());
    // Capped by the pool, so one call never throws the same plank twice.
    const int thrown = std::min({count, maxPlanks, pool});
    const Vec3 origin = explosionOrigin ? explosionOrigin->GetTransform().Position() : GetTransform().Position();
    const float size = Length(GetTransform().LocalScale());
    for (int index = 0; index < thrown; ++index) {
        RigidBody* plank = plankPool[poolIndex].Get();
        // The index carries over between blows. With 30 planks, the three blows take 0 to 4, 5 to
        // 9 and 10 to 29, and a further one starts again at 0, taking back planks already thrown.
        poolIndex = (poolIndex + 1) % pool;
        if (plank == nullptr) {
            continue;
        }
        Transform& body = plank->GetTransform();
        plank->Object().SetActive(true);
        body.SetPose(origin, Random().Rotation());
        // `size` is the length of the scale vector, about 1.73 for a scale of one. A random value
        // of 0.5 at `scale` 0.5 gives 0.5 * 0.5 * 0.8 * 1.73, about 0.35.
        body.SetLocalScale(ONE * (Random().Value() * scale * PLANK_SIZE * size));
        // The lift is added before the speed is applied: a sideways (1, 0, 0) with a lift of 0.5
        // flies at 40 across and 20 up.
        plank->SetVelocity((UpwardDirection() + UP * upwardsVelocity) * PLANK_SPEED);
        plank->SetAngularVelocity(Random().InsideUnitSphere() * PLANK_SPIN);
    }
}

void OuthouseDestruction::PlayFX() {
    for (const Ref<ParticleSystem>& burst : explosionParticles) {
        if (!burst) {
            continue;
        }
        Transform& placed = burst->GetTransform();
        const Vec3 scale = placed.LocalScale();
        // Detached, the dust no longer follows the outhouse. The local scale is written back
        // because keeping the world pose may change it.
        placed.SetParent(nullptr, KeepPose::World);
        placed.SetLocalScale(scale);
        burst->Object().SetActive(true);
        // The blows share these bursts, so what is left of the last one is stopped and cleared
        // before the new start.
        burst->Stop();
        burst->Clear();
        burst->Play();
    }
}

void OuthouseDestruction::Swap(Renderer* from, Renderer* to) {
    // Needs both, so that a missing next look does not leave the outhouse invisible.
    if (from != nullptr && to != nullptr) {
        from->SetEnabled(false);
        to->SetEnabled(true);
    }
}

void OuthouseDestruction::DestructByPlayer() {
    PlankExplosion(5, 0.5f, 0.5f);
    PlayFX();
    Swap(baseOuthouse.Get(), destroyedByPlayer.Get());
}

void OuthouseDestruction::DestructByZaruvi() {
    PlankExplosion(5, 0.65f, 0.4f);
    PlayFX();
    Swap(destroyedByPlayer.Get(), destroyedByZaruvi.Get());
}

void OuthouseDestruction::Explode() {
    PlankExplosion(20, 1.0f, 0.25f);
    SoundManager::PlayFx(SndIdInGame::SND_TRAP_DESTROYED);
    PlayFX();
    Swap(destroyedByZaruvi.Get(), exploded.Get());
}

void OuthouseDestruction::Reset() {
    for (std::size_t index = 0; index < explosionParticles.size(); ++index) {
        const Ref<ParticleSystem>& burst = explosionParticles[index];
        if (!burst) {
            continue;
        }
        burst->Object().SetActive(false);
        // Falls back to the outhouse itself for a burst that had no parent, or when the first
        // frame has not come yet.
        Transform* parent =
            index < burstParents.size() && burstParents[index] ? burstParents[index].Get() : &GetTransform();
        burst->GetTransform().SetParent(parent, KeepPose::Local);
    }
    for (const Ref<RigidBody>& plank : plankPool) {
        if (plank) {
            vallundo::Destroy(&plank->Object());
        }
    }
    // The planks are being destroyed, so their references go too, and the index returns to the
    // start with them.
    plankPool.clear();
    poolIndex = 0;
}

}  // namespace vallundo
