/*
 * Drives the thunderstorm: a storm component sets rain, tint and a turning vortex in the sky, and
 * on a timer drops strikes on the track ahead of the player. AddLightning picks the spot, takes a
 * strike from LightningPool and places it. From then on the strike runs itself, flickering,
 * wandering if told to, and returning to the pool when its life is over. When the storm stops, it
 * calls back the strikes still out. The vortex and the switch for weather particles stand apart
 * from the storm and take what they need as arguments.
 */
#include "items/weather/weather_lightning.h"

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar_flags.h"
#include "character/camera/camera_weather_effects.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/snowfall_behaviour.h"
#include "character/lighting/light_proxy.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/weather/lightning_pool.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(WeatherLightning);
REGISTER_COMPONENT(Lightning);

namespace {

// The member pointer chooses which of the snowfall's systems is meant, so one function serves them
// all. Null when any link from the camera effects to the system is absent.
ParticleSystem* WeatherParticles(Ref<ParticleSystem> SnowfallBehaviour::*which) {
    const CameraWeatherEffects* effects =
        CameraWeatherEffects::IsAvailable() ? CameraWeatherEffects::Instance() : nullptr;
    SnowfallBehaviour* snowfall = effects != nullptr ? effects->snowfall.Get() : nullptr;
    return snowfall != nullptr ? (snowfall->*which).Get() : nullptr;
}

}  // namespace

void SwitchWeatherParticles(Ref<ParticleSystem> SnowfallBehaviour::*which, bool on) {
    if (!QualityManager::HasWeatherParticles()) {
        return;
    }
    if (ParticleSystem* system = WeatherParticles(which)) {
        if (on) {
            system->Play();
        } else {
            system->Stop();
        }
    }
}

Vec3 WeatherVortex::Target() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return ZERO;
    }
    const Transform& t = camera->GetTransform();
    const Vec3 forward = t.Forward();
    // The forward vector is flattened but not brought back to unit length, so the point is 600
    // ahead only for a level view; looking 60 degrees down halves that to 300. The height stays
    // 250 above the camera.
    return t.Position() + Vec3{forward.x, 0.0f, forward.z} * 600.0f + UP * 250.0f;
}

void WeatherVortex::Create(Color) {
    if (!vortex) {
        return;
    }
    vortex->SetActive(false);
    // Detached from its parent, so that it no longer moves with it and Update can trail it behind
    // the camera.
    vortex->GetTransform().SetParent(nullptr);
    // The search must include inactive objects, because the vortex was switched off just above.
    if (auto* renderer = vortex->GetComponentInChildren<Renderer>(Search::IncludeInactive)) {
        vortexMesh = &renderer->Object();
        vortexMaterial = renderer->OwnMaterial();
    }
}

void WeatherVortex::Show(const Weather& weather, Color color) {
    if (!vortex || !QualityManager::IsAtLeastQuality(Quality::STANDARD)) {
        return;
    }
    vortex->SetActive(true);
    vortex->GetTransform().SetPosition(Target());
    // The angle comes from the elapsed time and not from a running sum, so Show and Update agree
    // on it. One turn takes 12 seconds.
    vortex->GetTransform().SetRotation(AngleAxis(weather.Elapsed() * -30.0f, UP));
    if (vortexMaterial) {
        // Starts fully transparent; Update brings the alpha up.
        vortexMaterial->SetColor("_TintColor", Color{color.r, color.g, color.b, 0.0f});
    }
    // SmoothDamp keeps its speed here between frames, and what is left of an earlier storm would
    // throw the vortex off at the start.
    vortexVel = ZERO;
}

void WeatherVortex::Update(const Weather& weather, Color color, float deltaTime) {
    if (!vortex || !QualityManager::IsAtLeastQuality(Quality::STANDARD)) {
        return;
    }
    Transform& t = vortex->GetTransform();
    t.SetPosition(SmoothDamp(t.Position(), Target(), vortexVel, 2.0f, deltaTime));
    t.SetRotation(AngleAxis(weather.Elapsed() * -30.0f, UP));
    const float total = weather.TotalDuration();
    const float u = Clamp01(total > 0.0f ? weather.Elapsed() / total : 1.0f);
    if (vortexMaterial) {
        // The alpha climbs in a straight line to 1 at half time and back to 0 at the end: a
        // quarter of the way through it is 0.5. A total of zero counts as the end, giving 0.
        vortexMaterial->SetColor("_TintColor", Color{color.r, color.g, color.b, (0.5f - std::abs(u - 0.5f)) * 2.0f});
    }
}

void WeatherVortex::Hide() {
    if (vortex) {
        vortex->SetActive(false);
    }
}

void LightningParametersPerLevel::Describe(Fields& fields) {
    fields.Add("lightningAheadDistanceMin", lightningAheadDistanceMin);
    fields.Add("lightningAheadDistanceMax", lightningAheadDistanceMax);
    fields.Add("lightningMinLife", lightningMinLife);
    fields.Add("lightningMaxLife", lightningMaxLife);
    fields.Add("minTimeBetweenLightnings", minTimeBetweenLightnings);
    fields.Add("maxTimeBetweenLightnings", maxTimeBetweenLightnings);
    fields.Add("moveLightning", moveLightning);
    fields.Add("moveLightningSpeed", moveLightningSpeed);
}

void WeatherLightning::Describe(Fields& fields) {
    Weather::Describe(fields);
    fields.Add("flashGradient", flashGradient);
    fields.Add("skyColor", skyColor);
    fields.Add("vortexColor", vortexColor);
    fields.Add("weatherColor", weatherColor);
    fields.Add("weatherColorTransitionTime", weatherColorTransitionTime);
    fields.Add("meteorStormVortex", meteorStormVortex);
    fields.Add("parametersPerLevel", parametersPerLevel);
    fields.Add("thunderSoundMinTime", thunderSoundMinTime);
    fields.Add("thunderSoundMaxTime", thunderSoundMaxTime);
}

void WeatherLightning::OnCreated() {
    // The vortex helper works on the object named in the data, so it must be handed over before
    // Create.
    vortex.vortex = meteorStormVortex;
    vortex.Create(vortexColor);
    if (LightningPool::IsAvailable()) {
        // The pool blends the player's colour from this tint, so it has to match the one the storm
        // gives the scene.
        LightningPool::Instance()->characterBaseTint = weatherColor;
    }
}

void WeatherLightning::OnStartWeather() {
    parameters = ParametersFor(parametersPerLevel, level);
    SwitchWeatherParticles(&SnowfallBehaviour::rainfall, true);
    // Both timers are drawn afresh, so nothing is carried over from the storm before.
    nextLightningTime = Random().Range(parameters.minTimeBetweenLightnings, parameters.maxTimeBetweenLightnings);
    nextThunderSoundTime = Random().Range(thunderSoundMinTime, thunderSoundMaxTime);
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->TintSceneTowards(weatherColor, skyColor, weatherColor, weatherColorTransitionTime);
    }
    vortex.Show(*this, vortexColor);
}

void WeatherLightning::OnUpdateWeather(float deltaTime) {
    vortex.Update(*this, vortexColor, deltaTime);
    nextThunderSoundTime -= deltaTime;
    // Background thunder comes before the cosmetic test, so a cosmetic storm is heard as well.
    if (nextThunderSoundTime < 0.0f) {
        nextThunderSoundTime = Random().Range(thunderSoundMinTime, thunderSoundMaxTime);
        SoundManager::PlayFx(SndIdInGame::SND_WEATHER_LIGHTNING_BACKGROUND);
    }
    if (cosmetic) {
        return;
    }
    // Strikes keep out of the colour fades: in a storm of 20 seconds with a transition of 1, the
    // timer runs only between seconds 1 and 19.
    if (Elapsed() > weatherColorTransitionTime && duration > weatherColorTransitionTime) {
        nextLightningTime -= deltaTime;
        if (nextLightningTime < 0.0f) {
            // The timer is set before the attempt and the result is not used, so a failed strike
            // waits a full new interval.
            nextLightningTime =
                Random().Range(parameters.minTimeBetweenLightnings, parameters.maxTimeBetweenLightnings);
            AddLightning();
        }
    }
}

// Every test of the place comes before the pool is asked, so a rejected spot never takes a strike
// out. False means that nothing was placed.
bool WeatherLightning::AddLightning() {
    const TrackChunkHitInfo below = PlayerChunkBelow();
    if (!below.chunk || TrackIndoors() || !TrackManager::IsAvailable()) {
        return false;
    }
    const TrackPath* path = TrackManager::Instance()->CurrentPath();
    if (path == nullptr) {
        return false;
    }
    const float minD = parameters.lightningAheadDistanceMin;
    const float delta = parameters.lightningAheadDistanceMax - minD;
    // Picks a near or a far band and leaves a gap between them. With distances from 10 to 50, the
    // first draw gives 10 to 20, and about half the time 20 to 30 is added, giving 30 to 50.
    float d = Random().Range(minD, minD + 0.25f * delta);
    if (Random().Value() > 0.5f) {
        d += delta * Random().Range(0.5f, 0.75f);
    }
    const TrackChunkHitInfo ahead = path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, d);
    // A strike needs open sky above it and a floor to stand on.
    if (!ahead.chunk || ahead.chunk->sidewallMeshGenerator->HasCeiling() || !ahead.chunk->HasFloor()) {
        return false;
    }
    const float w = ahead.waypoint.halfWidth;
    const float u1 = Random().Value();
    const float u2 = Random().Value();
    // Both ends of the range are random themselves, which gathers the strikes near the middle of
    // the track. With a half width of 3, none lies more than 2.1 from the centre.
    const Vec3 point = ahead.waypoint.GetTrackPosition(Random().Range(u1 * -0.7f * w, u2 * 0.7f * w));
    if (!LightningPool::IsAvailable()) {
        return false;
    }
    Lightning* strike =
        LightningPool::Instance()->GetLightning(parameters.lightningMinLife, parameters.lightningMaxLife);
    if (strike == nullptr) {
        return false;
    }
    Transform& t = strike->GetTransform();
    t.SetPosition(point);
    // The strike's forward axis becomes its length and points up, with a slight random lean.
    // FORWARD serves as the second direction because UP would be almost parallel to the first.
    // CloseToView and the model's spin rely on this axis.
    t.SetRotation(LookRotation(Normalized(UP + Random().InsideUnitSphere() * 0.2f), FORWARD));
    // A reused strike still has the values of its last use, so both are written each time.
    strike->move = parameters.moveLightning;
    strike->moveSpeed = parameters.moveLightningSpeed;
    const AvatarFlags* flags = CharHelper::GetAvatarFlags();
    // The flash is left out while the player's death is by electrocution; the strike itself still
    // comes.
    if ((flags == nullptr || flags->deathType != AvatarDeathType::Electrocuted) && LightingManager::IsAvailable()) {
        LightingManager::Instance()->enterFlashMode(flashGradient, 0.4f);
    }
    // Looks from 30 above the track point to 30 below it for the real surface. If nothing is hit,
    // the strike stays at the track point and there are no sparks.
    if (auto hit =
            Physics::Raycast(Ray{point + UP * 30.0f, -UP}, 60.0f, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
        if (ParticleSystemManager::IsAvailable()) {
            ParticleSystemManager::Instance()->PlayLightningSparks(hit->Point + hit->Normal * 2.0f);
        }
        t.SetPosition(hit->Point);
    }
    return true;
}

void WeatherLightning::OnStopWeather() {
    if (LightningPool::IsAvailable()) {
        // Strikes in mid-life go back too, since they would otherwise outlast the storm.
        LightningPool::Instance()->ReturnAll();
    }
    SwitchWeatherParticles(&SnowfallBehaviour::rainfall, false);
    vortex.Hide();
}

void Lightning::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("meshes", meshes);
    fields.Add("modelTransform", modelTransform);
    fields.Add("minLifeTime", minLifeTime);
    fields.Add("maxLifeTime", maxLifeTime);
    fields.Add("rotationSpeed", rotationSpeed);
    fields.Add("lightningLight", lightningLight);
    fields.Add("moveSpeed", moveSpeed);
    fields.Add("move", move);
}

void Lightning::OnCreated() {
    if (lightningLight && QualityManager::HasHighQualityShading()) {
        hasLight = true;
        // The resting values are kept once, because the flicker overwrites both on the light
        // itself.
        initialLightPosition = lightningLight->GetTransform().LocalPosition();
        initialLightIntensity = lightningLight->lightIntensity;
    }
}

// Called by the pool at each hand-out, before the object is switched on, so the first tick already
// has a fresh life.
void Lightning::Initialize() {
    life = Random().Range(minLifeTime, maxLifeTime);
    // Zero makes the first Move choose a direction at once.
    moveTime = 0.0f;
    SoundManager::PlayFx(SndIdInGame::SND_WEATHER_LIGHTNING_START, GetTransform());
    soundChannelLightningLoop = SoundManager::PlayFx(SndIdInGame::SND_WEATHER_LIGHTNING_LOOP, GetTransform());
}

// Runs when the pool switches the object off, so both ways back to the pool silence the loop.
void Lightning::OnDeactivated() {
    // Also at the pool's fill, before any sound, and when the sound was refused: then there is nothing to stop.
    if (soundChannelLightningLoop != nullptr) {
        soundChannelLightningLoop->Stop();
    }
    soundChannelLightningLoop = nullptr;
}

void Lightning::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    const float dt = Time::DeltaTime();
    AnimateModel(dt);
    if (move) {
        Move(dt);
    }
    life -= dt;
    if (life < 0.0f && LightningPool::IsAvailable()) {
        // Kept last, because it switches this object off and queues it for reuse.
        LightningPool::Instance()->ReturnLightning(*this);
    }
}

void Lightning::AnimateModel(float dt) {
    if (modelTransform) {
        Transform& model = modelTransform->GetTransform();
        model.SetLocalRotation(AngleAxis(rotationSpeed * dt, FORWARD) * model.LocalRotation());
        // The chances here and for the meshes below are taken per frame: at 60 frames a second
        // they mean about 3 jumps and 12 mesh picks a second.
        if (Random().Value() < 0.05f) {
            Vec3 euler = model.LocalEulerAngles();
            euler.z = Random().Range(0.0f, 360.0f);
            model.SetLocalEulerAngles(euler);
        }
    }
    if (!meshes.empty() && Random().Value() < 0.2f) {
        // The cap keeps the index valid even if the draw returns its upper bound.
        const int shown = std::min(Random().Range(0, Count(meshes)), Count(meshes) - 1);
        for (int i = 0; i < Count(meshes); ++i) {
            if (meshes[static_cast<std::size_t>(i)]) {
                meshes[static_cast<std::size_t>(i)]->SetActive(i == shown);
            }
        }
    }
    // Seen from within its own glow, as the camera over a struck rider sees it, a bolt is a white wall: so close it
    // shows only its light.
    if (CloseToView()) {
        for (const Ref<SceneObject>& mesh : meshes) {
            if (mesh) {
                mesh->SetActive(false);
            }
        }
    }
    if (hasLight && lightningLight) {
        // Worked out from the stored resting values each frame, so the light flickers around its
        // place and does not drift away.
        lightningLight->lightIntensity = initialLightIntensity * Random().Range(0.75f, 2.0f);
        lightningLight->GetTransform().SetLocalPosition(initialLightPosition + Random().InsideUnitSphere() * 3.0f);
    }
}

bool Lightning::CloseToView() const {
    constexpr float NEAREST = 3.5f;  ///< Metres from the strike's axis.
    const Camera* view = Camera::Main();
    if (view == nullptr) {
        return false;
    }
    const Transform& self = GetTransform();
    const Vec3 fromFoot = view->GetTransform().Position() - self.Position();
    // Taking out the part along the axis leaves the distance to the strike's line, not to its
    // foot. For an upright strike, a camera 3 to the side and 10 up is 3 away and counts as close.
    const Vec3 across = fromFoot - self.Forward() * Dot(fromFoot, self.Forward());
    return Length(across) < NEAREST;
}

void Lightning::Move(float dt) {
    moveTime -= dt;
    // A new direction is drawn about once a second.
    if (moveTime < 0.0f) {
        Vec3 direction = Random().OnUnitSphere();
        direction.y = 0.0f;
        // A draw pointing almost straight up or down has next to nothing left once flattened and
        // cannot be normalized; the strike then stands still until the next draw.
        moveDirection = Length(direction) > 1e-5f ? Normalized(direction) : ZERO;
        moveTime = 1.0f;
    }
    Transform& t = GetTransform();
    const Vec3 from = t.Position() + moveDirection * moveSpeed * dt + UP * 30.0f;
    // The step is taken only where there is ground below, and it follows the height of that
    // ground.
    if (auto hit = Physics::Raycast(Ray{from, -UP}, 60.0f, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
        t.SetPosition(hit->Point);
    } else {
        // Over a gap the strike stays where it is, and the next tick draws a new direction.
        moveTime = 0.0f;
    }
}

}  // namespace vallundo
