/*
 * Keeps the snowfall around a parent it no longer hangs from, and switches its emission by where
 * the player is. The first frame remembers the parent, detaches and sets the emission rates by
 * quality. From then on Tick eases position and rotation toward that parent and asks MaySnow
 * whether new flakes may appear.
 */
#include "character/effects/snowfall_behaviour.h"

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "items/weather/weather_manager.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SnowfallBehaviour);

namespace {

constexpr float FOLLOW_TIME = 0.1f;   ///< Seconds of smoothing behind the parent.
// Taken from the remaining angle each time: a lag of 90 degrees shrinks to 81, then to 72.9.
constexpr float TURN_SHARE = 0.1f;    ///< Of the way to the parent's rotation, each frame.
constexpr float HEAVY_RATE = 150.0f;  ///< Particles a second at the levels that afford them.

}  // namespace

void SnowfallBehaviour::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("snowfall", snowfall);
    fields.Add("ashes", ashes);
    fields.Add("rainfall", rainfall);
}

void SnowfallBehaviour::OnFirstFrame() {
    // Read before detaching, as the link is gone afterwards and Tick needs it to know what to
    // follow.
    parentTransform = GetTransform().Parent();
    GetTransform().SetParent(nullptr, KeepPose::World);
    if (!QualityManager::HasWeatherParticles()) {
        for (const Ref<ParticleSystem>* system : {&ashes, &rainfall}) {
            if (*system) {
                (*system)->Object().SetActive(false);
            }
        }
        return;
    }
    const Quality quality = QualityManager::GetQuality();
    if (quality == Quality::ULTRA && snowfall) {
        snowfall->EmissionRate = HEAVY_RATE;
    }
    for (const Ref<ParticleSystem>* system : {&ashes, &rainfall}) {
        if (*system) {
            if (quality == Quality::HIGH) {
                (*system)->EmissionRate = HEAVY_RATE;
            }
            (*system)->EmissionEnabled = false;
        }
    }
}

// Every obstacle is a veto. With no known chunk under the player it does not snow, while a missing
// track or weather manager does not prevent it.
bool SnowfallBehaviour::MaySnow() const {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    const TrackChunk* chunk = player != nullptr ? player->LastChunkBelowHitInfo().chunk.get() : nullptr;
    if (chunk == nullptr) {
        return false;
    }
    if (chunk->sidewallMeshGenerator && chunk->sidewallMeshGenerator->HasCeiling()) {
        return false;
    }
    if (chunk->extraSidewallMeshGenerator &&
        chunk->extraSidewallMeshGenerator->Type() == ExtraSidewallMeshGeneratorType::BigCave) {
        return false;
    }
    if (TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal()) {
        return false;
    }
    return !WeatherManager::IsAvailable() || WeatherManager::Instance()->ActiveWeather() == nullptr;
}

void SnowfallBehaviour::Tick() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || !parentTransform) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(
        SmoothDamp(transform.Position(), parentTransform->Position(), velocity, FOLLOW_TIME, Time::DeltaTime()));
    // After the player's death the snow still follows the parent's position but no longer turns
    // with it.
    if (player->Alive()) {
        transform.SetRotation(Slerp(transform.Rotation(), parentTransform->Rotation(), TURN_SHARE));
    }
    if (snowfall) {
        // Only emission is switched, so the system itself is not stopped when the player enters a
        // cave.
        snowfall->EmissionEnabled = MaySnow();
    }
}

}  // namespace vallundo
