/*
 * Turns a hard landing into a burst of gore and lets the flying parts stain the floor.
 * BloodExplosion copies its parts in the first frame and keeps them switched off; its tick
 * remembers that the player was in the air and, on the frame where that ends, checks the falling
 * speed and launches the parts. A part with a BloodyPart then takes stains from the splat pool
 * when it touches a chunk or platform. The gore setting is read anew at every burst and splat.
 */
#include "character/gore/gore_parts.h"

#include <limits>

#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/gore/blood_fan.h"
#include "character/gore/blood_splat.h"
#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"

namespace vallundo {
namespace {

constexpr float RAY_LENGTH = 500.0f;
constexpr float FLOOR_LIFT = 0.05f;
/// A part's splat is aimed from this far above it, over a cave's roof.
constexpr float SPLAT_RAY_RISE = 5.0f;

/// Its own, as the gore only decorates: it never changes a seeded run.
RandomSource& GoreRandom() {
    static RandomSource source{0x60AE};
    return source;
}

bool GoreOn() {
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    // Without a config object gore counts as on.
    return config == nullptr || config->useGore;
}

}  // namespace

REGISTER_COMPONENT(BloodExplosion);
REGISTER_COMPONENT(BloodyPart);
REGISTER_COMPONENT(DeathImpactColorSwitcher);

void BloodExplosion::Describe(Fields& fields) {
    fields.Add("goreImpulse", goreImpulse);
    fields.Add("minSize", minSize);
    fields.Add("maxSize", maxSize);
    fields.Add("maxDirectionalSize", maxDirectionalSize);
    fields.Add("directionalBias", directionalBias);
    fields.Require("goreContainerTemplate", goreContainerTemplate);
}

void BloodExplosion::OnFirstFrame() {
    goreParts.clear();
    if (!goreContainerTemplate) {
        return;
    }
    for (Transform* child : goreContainerTemplate->GetTransform().Children()) {
        // Copies are made up front and switched off, so a burst only has to place and launch them.
        // One without a rigid body stays off and is not listed.
        SceneObject& copy = Instantiate(child->Object());
        copy.SetActive(false);
        if (RigidBody* body = copy.GetComponent<RigidBody>()) {
            goreParts.push_back(body);
        }
    }
}

void BloodExplosion::Tick() {
    if (!player) {
        player = CharHelper::GetAvatar();
        if (!player) {
            return;
        }
    }
    const ActionCode action = CharHelper::GetAvatarState();
    // Nothing is judged in the air: the flag only records the flight, and the first tick in
    // another state is the landing.
    if (action == ActionCode::JUMPING || action == ActionCode::DOUBLE_JUMPING || action == ActionCode::ON_AIR) {
        jumping = true;
        return;
    }
    const AvatarPhysics* physics = player->GetPhysics();
    // A fall at -12 explodes, one at exactly -10 does not. Clearing the flag afterwards limits
    // each flight to one burst.
    if (jumping && physics != nullptr && physics->velocity.y < HARD_LANDING_SPEED) {
        Explode();
    }
    jumping = false;
}

void BloodExplosion::Explode() {
    if (!GoreOn()) {
        return;
    }
    if (player) {
        if (AvatarPhysics* physics = player->GetPhysics()) {
            physics->Reset();
            player->Kill(3);
            // Set last, so that no speed left by the two calls before it carries the player on.
            physics->velocity = ZERO;
        }
    }
    const Vec3 origin = GetTransform().Position();
    for (const Ref<RigidBody>& part : goreParts) {
        if (!part) {
            continue;
        }
        part->Object().SetActive(true);
        // The lower bound of 0.1 keeps the velocity from being zero, as the start position below
        // needs a direction from it.
        const Vec3 velocity = GoreRandom().OnUnitSphere() * GoreRandom().Range(0.1f, goreImpulse);
        part->SetVelocity(velocity);
        part->SetAngularVelocity(GoreRandom().OnUnitSphere() * GoreRandom().Range(0.1f, goreImpulse));
        // Each part starts one unit out along its own flight direction, so they don't all begin in
        // the same point.
        part->GetTransform().SetPosition(origin + Normalized(velocity));
    }
    PlayBloodFan(origin, GetTransform().Forward(), GetTransform().Right(),
                 {minSize, maxSize, maxDirectionalSize, directionalBias});
}

void BloodyPart::Describe(Fields& fields) {
    fields.Add("bloodScale", bloodScale);
}

void BloodyPart::OnFirstFrame() {
    rb = Object().GetComponent<RigidBody>();
    if (!rb) {
        Log::Warning("A rigidbody is required for this game object.");
    }
}

void BloodyPart::OnContactEnter(const Contact& contact) {
    const int layer = contact.Other.Object().Layer();
    if (layer == LayerConstants::LAYER_CHUNK || layer == LayerConstants::LAYER_PLATFORM) {
        InitializeSplat();
    }
}

void BloodyPart::InitializeSplat() {
    if (!rb || !GoreOn() || !BloodSplatPool::IsAvailable()) {
        return;
    }
    const Collider* collider = rb->Object().GetComponentInChildren<Collider>();
    const Bounds bounds = collider != nullptr ? collider->WorldBounds() : Bounds{rb->GetTransform().Position(), ZERO};
    // The floor first: over an abyss no splat is taken, so no old stain shows up again.
    const std::optional<RaycastHit> floor = Physics::Raycast({bounds.Center + UP * SPLAT_RAY_RISE, DOWN}, RAY_LENGTH,
                                                             LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    if (!floor) {
        return;
    }
    BloodSplat* splat = BloodSplatPool::Instance()->GetNext();
    if (splat == nullptr) {
        return;
    }
    const Vec3 normal = floor->Normal;
    Vec3 along = rb->Velocity();
    // Takes out the share of the velocity along the floor's normal: (3, -8, 4) over a level floor
    // becomes (3, 0, 4), of length 5. A zero normal would divide by zero, so the step is skipped
    // for it.
    if (LengthSquared(normal) >= std::numeric_limits<float>::epsilon()) {
        along -= normal * (Dot(along, normal) / LengthSquared(normal));
    }
    const Vec3 position = floor->Point + normal * FLOOR_LIFT;
    splat->GetTransform().SetPosition(position);
    splat->GetTransform().LookAt(position + along, normal);
    // Speeds along the floor up to 10 count as 10, so slow parts still leave a full stain; at 20
    // the stain is twice as large.
    const float size = std::max(Length(along), 10.0f) / 10.0f * GoreRandom().Range(0.8f, 1.2f) * 2.0f *
                       Length(bounds.Extents) * bloodScale;
    splat->BeginSplat();
    splat->Stretch(Vec3(size), splat->GetTransform().Position());
}

void DeathImpactColorSwitcher::Describe(Fields& /*fields*/) {}

void DeathImpactColorSwitcher::OnFirstFrame() {
    ParticleSystem* particles = Object().GetComponent<ParticleSystem>();
    if (particles != nullptr && GoreOn()) {
        particles->StartColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
        // Cleared, so that red is the only start colour left.
        particles->OtherStartColor.reset();
    }
}

}  // namespace vallundo
