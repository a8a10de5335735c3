/*
 * Runs a shower of meteors from the first timer to the crater. While the weather is active it
 * draws a pause between meteors, and AddMeteor then picks a point on or beside the track ahead,
 * takes an idle Meteor from MeteorPool and places it facing that point. The meteor flies on its
 * own in the physics steps: the first step casts a ray for the impact point, later ones use up the
 * distance to it. The impact may leave an item on the chunk, then the tails shrink and the meteor
 * goes back to the pool. GetMeteor resets the transform, so position, rotation and scale have to
 * be set after it.
 */
#include "items/weather/weather_meteor_shower.h"

#include <array>
#include <cmath>
#include "engine/scene/fields.h"

#include "audio/sound_manager.h"
#include "avatar/player/player_collision_receiver.h"
#include "character/camera/camera_shake_effects.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/snowfall_behaviour.h"
#include "character/lighting/light_proxy.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "core/math/math_utils.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "items/item_factory.h"
#include "items/item_ids.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// Whether a point lies on a lake's water rather than on the snow beside it.
bool OnOpenWater(const TrackChunk& chunk, const TrackChunkHitInfo& hit) {
    // The shore line itself counts as water: with a halfWidth of 4, offsets from -4 to 4 pass.
    return chunk.trackType == TrackMaterialType::Water && std::abs(hit.pathTangetDistance) <= hit.waypoint.halfWidth;
}

}  // namespace

REGISTER_COMPONENT(WeatherMeteorShower);
REGISTER_COMPONENT(Meteor);
REGISTER_COMPONENT(MeteorPool);

void MeteorShowerParametersPerLevel::Describe(Fields& fields) {
    fields.Add("meteorAheadDistanceMin", meteorAheadDistanceMin);
    fields.Add("meteorAheadDistanceMax", meteorAheadDistanceMax);
    fields.Add("minTimeBetweenMeteors", minTimeBetweenMeteors);
    fields.Add("maxTimeBetweenMeteors", maxTimeBetweenMeteors);
    fields.Add("minMeteorScale", minMeteorScale);
    fields.Add("maxMeteorScale", maxMeteorScale);
    fields.Add("accuracy", accuracy);
    fields.Add("createMeteorItem", createMeteorItem);
    fields.Add("meteorItemExplodesWhenPlayerNear", meteorItemExplodesWhenPlayerNear);
}

void WeatherMeteorShower::Describe(Fields& fields) {
    Weather::Describe(fields);
    fields.Add("skyColor", skyColor);
    fields.Add("vortexColor", vortexColor);
    fields.Add("weatherColor", weatherColor);
    fields.Add("ultraWeatherColor", ultraWeatherColor);
    fields.Add("weatherColorTransitionTime", weatherColorTransitionTime);
    fields.Add("meteorTargetDistance", meteorTargetDistance);
    fields.Add("meteorStormVortex", meteorStormVortex);
    fields.Add("parametersPerLevel", parametersPerLevel);
}

void WeatherMeteorShower::OnCreated() {
    // Create works on the vortex member, so the object from the scene has to be handed over first.
    vortex.vortex = meteorStormVortex;
    vortex.Create(vortexColor);
    if (QualityManager::HasHighQualityShading()) {
        // This overwrites the described colors themselves, to a fifth of the sky color with its
        // alpha, so a second run would darken the sky again.
        skyColor = Color{skyColor.r * 0.2f, skyColor.g * 0.2f, skyColor.b * 0.2f, skyColor.a * 0.2f};
        weatherColor = ultraWeatherColor;
    }
}

void WeatherMeteorShower::OnStartWeather() {
    parameters = ParametersFor(parametersPerLevel, level);
    // The first meteor waits for a pause too, and that pause begins only after the color
    // transition.
    nextMeteorTime = Random().Range(parameters.minTimeBetweenMeteors, parameters.maxTimeBetweenMeteors);
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->TintSceneTowards(weatherColor, skyColor, weatherColor, weatherColorTransitionTime);
    }
    SwitchWeatherParticles(&SnowfallBehaviour::ashes, true);
    vortex.Show(*this, vortexColor);
}

void WeatherMeteorShower::OnUpdateWeather(float deltaTime) {
    vortex.Update(*this, vortexColor, deltaTime);
    // The countdown is held until the tint is complete. With a transition of 2 seconds and a first
    // pause of 3, the first meteor comes after about 5 seconds. A weather no longer than its
    // transition brings none.
    if (cosmetic || Elapsed() <= weatherColorTransitionTime || duration <= weatherColorTransitionTime) {
        return;
    }
    nextMeteorTime -= deltaTime;
    // The timer keeps falling while the avatar is dead or in HIT_WALL, so a meteor that came due
    // meanwhile starts on the first frame after that state ends.
    if (nextMeteorTime < 0.0f && CharHelper::GetAvatarAlive() && CharHelper::GetAvatarState() != ActionCode::HIT_WALL) {
        // The new pause is drawn whether or not AddMeteor succeeds, so a failed attempt is dropped
        // and not repeated on the next frame.
        nextMeteorTime = Random().Range(parameters.minTimeBetweenMeteors, parameters.maxTimeBetweenMeteors);
        AddMeteor();
    }
}

void WeatherMeteorShower::OnStopWeather() {
    vortex.Hide();
    SwitchWeatherParticles(&SnowfallBehaviour::ashes, false);
}

// Returns true only once a meteor is in flight. Each refusal comes before the spawn sound, so a
// failed attempt is silent.
bool WeatherMeteorShower::AddMeteor() {
    const TrackChunkHitInfo below = PlayerChunkBelow();
    if (!below.chunk || TrackIndoors() || !TrackManager::IsAvailable()) {
        return false;
    }
    const TrackPath* path = TrackManager::Instance()->CurrentPath();
    if (path == nullptr) {
        return false;
    }
    const TrackChunkHitInfo ahead =
        path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute,
                                Random().Range(parameters.meteorAheadDistanceMin, parameters.meteorAheadDistanceMax));
    // A ceiling would stand in the way of the fall, and without a floor there is nothing to
    // strike.
    if (!ahead.chunk || ahead.chunk->sidewallMeshGenerator->HasCeiling() || !ahead.chunk->HasFloor()) {
        return false;
    }
    const float w = ahead.waypoint.halfWidth;
    float t = 0.0f;
    if (Random().Value() < parameters.accuracy) {
        // Both bounds are shrunk at random before the draw, which gathers the hits around the
        // middle of the track. With w = 5, u1 = 0.5 and u2 = 1 the draw lies between -1.75 and
        // 3.5.
        const float u1 = Random().Value();
        const float u2 = Random().Value();
        t = Random().Range(u1 * -0.7f * w, u2 * 0.7f * w);
    } else {
        // A deliberate miss lands beyond the edge on either side: with w = 5, between 6 and 10
        // from the center line.
        t = static_cast<float>(MathUtils::RandomSign()) * Random().Range(1.2f * w, 2.0f * w);
    }
    const Vec3 target = ahead.waypoint.GetTrackPosition(t);
    const float s = static_cast<float>(MathUtils::RandomSign());
    const Vec3 tangent = ahead.waypoint.Tangent();
    const Vec3 normal = ahead.waypoint.Normal();
    // The bracket is the midpoint of the sideways and the upward vector, so the meteor comes in at
    // a slant from a random side. For perpendicular unit vectors and a meteorTargetDistance of
    // 100, it starts 50 up and 50 to the side, about 71 away.
    const Vec3 start = target + (s * tangent + (normal - s * tangent) * 0.5f) * meteorTargetDistance;
    const Vec3 direction = target - start;
    // With a meteorTargetDistance of 0 the direction has no length and cannot be normalized, hence
    // the plain rotation.
    const Quat rotation = Length(direction) > 1e-5f ? LookRotation(Normalized(direction), UP) : Quat();
    if (!MeteorPool::IsAvailable()) {
        return false;
    }
    Meteor* meteor = MeteorPool::Instance()->GetMeteor(parameters.GetMeteorType());
    if (meteor == nullptr) {
        return false;
    }
    const float scale = Random().Range(parameters.minMeteorScale, parameters.maxMeteorScale);
    Transform& mt = meteor->GetTransform();
    mt.SetPosition(start);
    mt.SetRotation(rotation);
    mt.SetLocalScale(Vec3{scale, scale, scale});
    // The meteor holds the chunk weakly, so a chunk that is released during the flight does not
    // stay alive for it.
    meteor->targetChunk = ahead.chunk;
    meteor->createMeteorItem = parameters.createMeteorItem;
    meteor->meteorItemExplodesWhenPlayerNear = parameters.meteorItemExplodesWhenPlayerNear;
    SoundManager::PlayFx(SndIdInGame::SND_WEATHER_METEOR_SPAWN);
    return true;
}

void Meteor::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("fireball", fireball);
    fields.Add("innerTail", innerTail);
    fields.Add("outsideTail", outsideTail);
    fields.Add("meteorLight", meteorLight);
    fields.Add("collisionReceiver", collisionReceiver);
    fields.Add("innerTailRotationSpeed", innerTailRotationSpeed);
    fields.Add("outsideTailRotationSpeed", outsideTailRotationSpeed);
    fields.Add("speed", speed);
}

void Meteor::OnCreated() {
    if (meteorLight) {
        if (QualityManager::HasHighQualityShading()) {
            meteorIllumination = true;
            // Kept as the base of the flicker, because lightIntensity itself is overwritten during
            // flight and faded after the impact.
            initialLightIntensity = meteorLight->lightIntensity;
        } else {
            meteorLight->Object().SetActive(false);
        }
    }
    Initialize();
}

// Makes a used meteor fit for another flight, undoing the shrunken tails as well. The light needs
// no reset here, since AnimateMeteorLight sets it from its base value on each step of the flight.
void Meteor::Initialize() {
    distance = 0.0f;
    targetSelected = false;
    exploded = false;
    GetTransform().SetLocalPosition(ZERO);
    GetTransform().SetLocalRotation(Quat());
    GetTransform().SetLocalScale(ONE);
    for (SceneObject* tail : {innerTail.Get(), outsideTail.Get()}) {
        if (tail != nullptr) {
            tail->GetTransform().SetLocalScale(ONE);
        }
    }
}

void Meteor::PhysicsTick() {
    if (PauseManager::Pause()) {
        return;
    }
    Move(Time::PhysicsStep());
}

void Meteor::Move(float step) {
    // Comes before the exploded check so that the tails go on turning while they shrink.
    RotateTail(step);
    if (exploded) {
        ScaleTail();
        return;
    }
    // The aim waits for the first step because the pool activates the meteor before AddMeteor has
    // placed it; an earlier ray would leave from the wrong spot.
    if (!targetSelected) {
        SelectTarget();
    }
    const float move = step * speed;
    GetTransform().SetPosition(GetTransform().Position() + GetTransform().Forward() * move);
    distance += move;
    targetDistance -= move;
    // After a ray without a hit, targetDistance starts at MAX_DISTANCE as well. Testing the flown
    // distance first sends such a meteor back instead of exploding it at a targetPosition that
    // this flight never set.
    if (distance >= MAX_DISTANCE) {
        ReturnToPool();
    } else if (targetDistance <= 0.0f) {
        // The stored hit point is used because the last step may overshoot: moving 2 per step
        // toward a target 5 away leaves 3, 1, then -1, and the impact still lies on the surface.
        Explode(targetPosition, targetNormal);
    } else {
        ExplodeOnOpenWater();
    }
    AnimateMeteorLight();
}

void Meteor::RotateTail(float step) {
    if (innerTail) {
        Transform& t = innerTail->GetTransform();
        // Multiplied from the left, the turn goes about the forward axis of the parent.
        t.SetLocalRotation(AngleAxis(innerTailRotationSpeed * step, FORWARD) * t.LocalRotation());
    }
    if (outsideTail) {
        Transform& t = outsideTail->GetTransform();
        t.SetLocalRotation(AngleAxis(outsideTailRotationSpeed * step, FORWARD) * t.LocalRotation());
    }
}

// After the impact the tails draw in, and the meteor goes back once they are short.
void Meteor::ScaleTail() {
    // The inner tail alone decides the end. From a length of 1 it takes 11 reductions to fall
    // below 0.1 (0.8 to the 11th is about 0.086), so the twelfth call returns the meteor. Without
    // an inner tail it returns at once.
    if (!innerTail || innerTail->GetTransform().LocalScale().z < 0.1f) {
        ReturnToPool();
        return;
    }
    for (SceneObject* tail : {innerTail.Get(), outsideTail.Get()}) {
        if (tail != nullptr) {
            Vec3 scale = tail->GetTransform().LocalScale();
            scale.z *= 0.8f;
            tail->GetTransform().SetLocalScale(scale);
        }
    }
    ScaleMeteorLight();
}

void Meteor::ScaleMeteorLight() {
    if (meteorIllumination && meteorLight) {
        meteorLight->lightIntensity *= 0.8f;
    }
}

// A flicker about the light's own strength, softened toward the middle of the range.
void Meteor::AnimateMeteorLight() {
    if (meteorIllumination && meteorLight) {
        const float r = Random().Value();
        // The polynomial maps 0..1 onto 0..1, so the factor stays between 0.75 and 1.25; r = 0.25
        // gives 0.156 and a factor of about 0.83.
        meteorLight->lightIntensity = initialLightIntensity * (0.75f + 0.5f * (3.0f * r * r - 2.0f * r * r * r));
    }
}

void Meteor::SelectTarget() {
    targetSelected = true;
    const Transform& t = GetTransform();
    // The ray leaves from the receiver's offset, turned and scaled with the meteor, so
    // targetDistance measures the way of that point and not of the origin.
    const Vec3 from = t.TransformPoint(collisionReceiver ? collisionReceiver->offset : ZERO);
    if (auto hit = Physics::Raycast(Ray{from, t.Forward()}, MAX_DISTANCE, LayerConstants::LAYER_CHUNK_MASK)) {
        targetPosition = hit->Point;
        targetNormal = hit->Normal;
        targetDistance = hit->Distance;
    } else {
        targetDistance = MAX_DISTANCE;
    }
}

// A lake's water is drawn but has no collider, so the ray of SelectTarget goes through it.
void Meteor::ExplodeOnOpenWater() {
    // When the chunk is gone there is no water to test, and the flight goes on to its other
    // limits.
    const std::shared_ptr<const TrackChunk> chunk = targetChunk.lock();
    if (!chunk || chunk->trackType != TrackMaterialType::Water) {
        return;
    }
    const TrackChunkHitInfo hit = chunk->CalculateHitInfo(GetTransform().Position());
    // Zero or less means that the meteor has reached or passed the plane of the path; beside the
    // water the ray's target still applies.
    if (hit.pathPlaneDistance <= 0.0f && OnOpenWater(*chunk, hit)) {
        Explode(hit.hitPoint, hit.hitNormal);
    }
}

void Meteor::Explode(Vec3 position, Vec3 normal) {
    // The result is ignored on purpose of the flow here: the camera shakes and the tails shrink
    // even when no item could be placed.
    CreateMeteorItem(position, normal);
    if (auto* shake = FindComponent<CameraShakeEffects>()) {
        shake->ShakeCameraByDistance(position, 200.0f, 2.0f, 0.5f);
    }
    // From now on Move only turns and shrinks the tails, so a flight explodes once.
    exploded = true;
}

bool Meteor::CreateMeteorItem(Vec3 position, Vec3 normal) {
    const std::shared_ptr<const TrackChunk> chunk = targetChunk.lock();
    TrackChunkBehavior* behavior = nullptr;
    if (chunk && TrackManager::IsAvailable() && TrackManager::Instance()->CurrentPath() != nullptr) {
        behavior = TrackManager::Instance()->CurrentPath()->GetChunkBehavior(chunk.get());
    }
    // The behavior is what takes the item, so without it there is neither item nor sound. Past
    // this check the chunk is known to be non-null, since the behavior was looked up through it.
    if (behavior == nullptr) {
        return false;
    }
    const TrackChunkHitInfo hit = chunk->CalculateHitInfo(position);
    const Vec3 forward = hit.hitForward;
    std::string_view id = ItemIds::ITEM_ID_METEOR_CRATER;
    if (createMeteorItem) {
        SoundManager::PlayFx(SndIdInGame::SND_WEATHER_METEOR_IMPACT);
        id = meteorItemExplodesWhenPlayerNear ? ItemIds::ITEM_ID_METEOR_EXPLODE_PLAYER_NEAR
                                              : ItemIds::ITEM_ID_METEOR_EXPLODE_TOUCHED;
    } else {
        static constexpr std::array<SndIdInGame, 3> BLASTS{SndIdInGame::SND_WEATHER_METEOR_EXPLOSION1,
                                                           SndIdInGame::SND_WEATHER_METEOR_EXPLOSION2,
                                                           SndIdInGame::SND_WEATHER_METEOR_EXPLOSION3};
        SoundManager::PlayRandomFx(BLASTS);
    }
    // The right factor stands the item on the surface along the track; the left one then spins it
    // about the normal, which varies its look without tilting it.
    const Quat rotation = AngleAxis(Random().Range(0.0f, 360.0f), normal) * LookRotation(forward, normal);
    if (!ItemFactory::IsAvailable()) {
        return false;
    }
    if (ItemFactory::Instance()->GetTemplate(id) == nullptr) {
        id = ItemIds::ITEM_ID_METEOR_CRATER;  // A scene without live meteors gets a crater.
    }
    if (OnOpenWater(*chunk, hit)) {
        // The lake swallows the rock, which would float as a scorched ring or a burning rock: it throws up water and
        // steam instead.
        if (ParticleSystemManager::IsAvailable()) {
            ParticleSystemManager::Instance()->PlayWaterSplash(position);
        }
        return false;
    }
    // One axis is enough because AddMeteor scales all three alike; a larger meteor leaves a larger
    // item.
    const float scale = GetTransform().LocalScale().x;
    if (Item* item = ItemFactory::Instance()->CreateItem(id, position, rotation, Vec3{scale, scale, scale}, false)) {
        behavior->AddItem(*item);
        return true;
    }
    return false;
}

void Meteor::ReturnToPool() {
    if (MeteorPool::IsAvailable()) {
        MeteorPool::Instance()->ReturnMeteor(*this, GetMeteorType());
    } else {
        Object().SetActive(false);
    }
}

void MeteorPool::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("meteorTemplates", meteorTemplates);
    fields.Add("poolSize", poolSize);
}

void MeteorPool::Initialize() {
    meteorPool.assign(meteorTemplates.size(), {});
    for (std::size_t type = 0; type < meteorTemplates.size(); ++type) {
        // An empty template keeps its empty queue, so that the index in meteorPool still equals
        // the type.
        if (!meteorTemplates[type]) {
            continue;
        }
        for (int i = 0; i < poolSize; ++i) {
            // The copies are children of the pool, so the local zero position set by
            // Meteor::Initialize is the pool's own place.
            SceneObject& copy = vallundo::Instantiate(*meteorTemplates[type], &GetTransform());
            copy.SetActive(false);
            if (auto* meteor = copy.GetComponent<Meteor>()) {
                meteorPool[type].push_back(Ref<Meteor>(meteor));
            }
        }
    }
}

int MeteorPool::FreeCount(int type) const {
    return type >= 0 && type < Count(meteorPool) ? Count(meteorPool[static_cast<std::size_t>(type)]) : 0;
}

// Hands out the meteor that has been idle longest and takes it off the queue. The pool does not
// grow: with all copies of a type in flight it returns null, and AddMeteor skips that meteor.
Meteor* MeteorPool::GetMeteor(int type) {
    if (type < 0 || type >= Count(meteorPool)) {
        return nullptr;
    }
    auto& queue = meteorPool[static_cast<std::size_t>(type)];
    // References whose meteor no longer exists are dropped until a live one comes up.
    while (!queue.empty() && !queue.front()) {
        queue.pop_front();
    }
    if (queue.empty()) {
        return nullptr;
    }
    Meteor* meteor = queue.front().Get();
    queue.pop_front();
    // The reset comes before the activation, so the meteor never becomes active with the exploded
    // state of its last flight.
    meteor->Initialize();
    meteor->Object().SetActive(true);
    return meteor;
}

// To be called once per flight, as a second call would queue the same meteor twice. A type out of
// range only switches it off.
void MeteorPool::ReturnMeteor(Meteor& meteor, int type) {
    meteor.Object().SetActive(false);
    if (type >= 0 && type < Count(meteorPool)) {
        meteorPool[static_cast<std::size_t>(type)].push_back(Ref<Meteor>(&meteor));
    }
}

}  // namespace vallundo
