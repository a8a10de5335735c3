/*
 * Sizes, seats and rolls the ball around the rider. Waking measures the full-size radius, which
 * mounting then needs to seat the shrunken ball, so the two must run in that order. Each step may
 * burn fuel, picks a scale from the growing or shrinking time, and turns ball and body by the
 * distance covered since lastPos.
 */
#include "avatar/vehicles/vehicle_snowball.h"

#include <algorithm>
#include <numbers>

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "character/trails/snow_trail_target.h"
#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleSnowball);

namespace {

/// The rider's body is raised by so much, into the middle of the ball.
constexpr float BODY_RAISE = 1.0f;
/// Shorter moves give no axis to roll about.
constexpr float MIN_ROLL = 0.00001f;

}  // namespace

void VehicleSnowball::Describe(Fields& fields) {
    Vehicle::Describe(fields);
    fields.Add("snowballSphereRadius", snowballSphereRadius);
    fields.Add("snowballRotationScale", snowballRotationScale);
    fields.Add("startScale", startScale);
    fields.Add("growTime", growTime);
    fields.Add("shrinkTime", shrinkTime);
    fields.Add("trailTarget", trailTarget);
}

void VehicleSnowball::OnVehicleAwake() {
    trans = &GetTransform();
    sphereRadius = 0.0f;
    if (const Renderer* renderer = GetComponentInChildren<Renderer>()) {
        sphereRadius = renderer->WorldBounds().Extents.y;
    }
}

void VehicleSnowball::OnAddedToAvatar() {
    avatarTransform = &avatar->GetTransform();
    avatarSceneObjectTransform = avatar->avatarSceneObject ? &avatar->avatarSceneObject->GetTransform() : nullptr;
    lastPos = avatarTransform->Position();
    if (growTime > 0.0f) {
        trans->SetLocalScale(Vec3(startScale));
        SeatOnFloor();
    }
    growT = 0.0f;
    if (avatarSceneObjectTransform) {
        avatarSceneObjectTransform->SetLocalPosition(avatarSceneObjectTransform->LocalPosition() + UP * BODY_RAISE);
    }
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWBALL_EQUIP);
    }
}

void VehicleSnowball::SeatOnFloor() {
    // The centre sinks by the radius that the ball has lost, so its underside stays put: at scale
    // 0.2 and radius 1 that is 0.8 down. It reads the local scale, so the scale has to be set
    // first.
    trans->SetLocalPosition(dockBoneOffset - UP * ((1.0f - trans->LocalScale().y) * sphereRadius));
}

void VehicleSnowball::UpdateSnowball(float dt) {
    if (!ChallengeRequires(VehicleType::Snowball)) {
        ConsumeFuel(dt);
    }
    float scale = 1.0f;
    if (growT < growTime) {
        growT += Time::DeltaTime();
        // Halfway through growing, a startScale of 0.2 gives 0.2 + 0.5 * 0.8 = 0.6. A growTime of
        // zero skips this branch, so nothing is divided by it.
        scale = startScale + std::clamp(growT / growTime, 0.0f, 1.0f) * (1.0f - startScale);
    } else if (ReaminingFuelTime() < shrinkTime) {
        // With 0.25 of the last 1 second left: 1 + 0.75 * (0.2 - 1) = 0.4.
        scale = 1.0f + std::clamp((shrinkTime - ReaminingFuelTime()) / shrinkTime, 0.0f, 1.0f) * (startScale - 1.0f);
    } else {
        RotateByTravelledDistance();
        return;
    }
    trans->SetLocalScale(Vec3(scale));
    SeatOnFloor();
    RotateByTravelledDistance();
}

void VehicleSnowball::RotateByTravelledDistance() {
    if (!avatarTransform) {
        return;
    }
    const Vec3 travelled = avatarTransform->Position() - lastPos;
    lastPos = avatarTransform->Position();
    // Movement straight along the rider's up gives a zero axis, so a vertical hop does not turn
    // the ball.
    const Vec3 axis = Cross(travelled, avatarTransform->Up());
    if (Length(axis) < MIN_ROLL) {
        return;
    }
    const float circumference = 2.0f * std::numbers::pi_v<float> * snowballSphereRadius;
    // With radius 1 and scale 0.2, one metre is 57.3 * 0.2, about 11.5 degrees.
    const float degrees = -360.0f / circumference * Length(travelled) * snowballRotationScale;
    const Quat roll = AngleAxis(degrees, axis);
    trans->SetRotation(roll * trans->Rotation());
    if (avatarSceneObjectTransform) {
        avatarSceneObjectTransform->SetRotation(roll * avatarSceneObjectTransform->Rotation());
    }
}

}  // namespace vallundo
