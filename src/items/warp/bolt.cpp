/*
 * Drives the look of a warp from start to arrival. While the bolt lives, each frame turns its two
 * shells and sets the opacity of both materials from a curve over the flight time. On arrival
 * PlayParticles hands the sparks to the bolt's parent, and a separate component destroys its own
 * object once its particles have ended.
 */
#include "items/warp/bolt.h"

#include "avatar/avatar_flags.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(Bolt);
REGISTER_COMPONENT(BoltArrival);

namespace {

constexpr float ARRIVAL_HEIGHT = 0.5f;

void Spin(SceneObject* object, float degrees) {
    if (object != nullptr) {
        Transform& t = object->GetTransform();
        // Multiplying on the left turns the shell about its parent's forward axis, not its own;
        // 720 degrees a second at 60 frames a second is 12 degrees a frame.
        t.SetLocalRotation(AngleAxis(degrees, FORWARD) * t.LocalRotation());
    }
}

}  // namespace

void Bolt::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("arrivalParticles", arrivalParticles);
    fields.Add("innerMaterial", innerMaterial);
    fields.Add("outerMaterial", outerMaterial);
    fields.Add("alphaCurve", alphaCurve);
    fields.Add("outerBolt", outerBolt);
    fields.Add("innerBolt", innerBolt);
    fields.Add("innerBoltRotationSpeed", innerBoltRotationSpeed);
    fields.Add("outerBoltRotationSpeed", outerBoltRotationSpeed);
}

// Without avatar flags the duration stays 0, and Tick then reads the curve at its end.
void Bolt::OnFirstFrame() {
    if (const AvatarFlags* flags = CharHelper::GetAvatarFlags()) {
        duration = flags->warpHitDuration;
    }
    if (arrivalParticles) {
        // Hidden until PlayParticles, which must therefore come after the first frame or the
        // sparks would be switched off again.
        arrivalParticles->Object().SetActive(false);
    }
}

void Bolt::Tick() {
    const float dt = Time::DeltaTime();
    // Each shell turns at the other's speed, so that the two spin against each other.
    Spin(outerBolt.Get(), innerBoltRotationSpeed * dt);
    Spin(innerBolt.Get(), outerBoltRotationSpeed * dt);
    timeCounter += dt;
    SetAlpha(alphaCurve.Evaluate(duration > 0.0f ? timeCounter / duration : 1.0f));
}

void Bolt::PlayParticles() {
    if (!arrivalParticles) {
        return;
    }
    Transform* parent = GetTransform().Parent();
    Transform& sparks = arrivalParticles->GetTransform();
    // Moved out from under the bolt, so that destroying the bolt does not take the sparks along.
    sparks.SetParent(parent);
    arrivalParticles->Object().SetActive(true);
    arrivalParticles->StartColor = Color::WHITE;
    arrivalParticles->OtherStartColor.reset();
    // World up is turned into the parent's frame, so the sparks sit above a rider who is tilted.
    sparks.SetLocalPosition(parent != nullptr ? parent->InverseTransformDirection(UP) * ARRIVAL_HEIGHT
                                              : UP * ARRIVAL_HEIGHT);
}

// The materials are shared: the next warp starts from opaque.
void Bolt::OnDestroyed() {
    SetAlpha(1.0f);
}

void Bolt::SetAlpha(float value) {
    alpha = value;
    for (const std::shared_ptr<Material>& material : {innerMaterial, outerMaterial}) {
        if (material) {
            material->SetColor("_TintColor", Color{1.0f, 1.0f, 1.0f, value});
        }
    }
}

void BoltArrival::OnFirstFrame() {
    particles = GetComponent<ParticleSystem>();
    if (particles) {
        // Stopped and emptied first, so the burst starts from its beginning even if the system was
        // already playing.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}

void BoltArrival::Tick() {
    // An object without a particle system is removed as well, since nothing would ever end it.
    if (!particles || !particles->IsAlive()) {
        Destroy(&Object());
    }
}

}  // namespace vallundo
