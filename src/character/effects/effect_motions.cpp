/*
 * Holds five small, independent components that move, stretch, fade or release scene objects.
 * Apart from SafetySpring, which does its work once on the first frame, each gathers what it needs
 * when created, activated or first run, and then updates its object in Tick. They share no state
 * with each other, and most of them simply skip their work when a reference is missing.
 */
#include "character/effects/effect_motions.h"

#include <algorithm>

#include "character/camera/camera_follow_player.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(StretchableBySpeed);
REGISTER_COMPONENT(LookAtCamera);
REGISTER_COMPONENT(SimpleRotation);
REGISTER_COMPONENT(TransparentDistance);
REGISTER_COMPONENT(SafetySpring);

namespace {

constexpr float MIN_LENGTH = 0.00001f;
/// Slower than this, in metres a frame, a trail is at rest.
constexpr float STILL_MOVE = 0.01f;
constexpr float STRETCH_RATE = 2.0f;
/// Looking more nearly straight down than this, a camera leaves the object's turn alone.
constexpr float STEEPEST_LOOK = 0.99f;

// Guards the division: a vector shorter than MIN_LENGTH has no usable direction and gives the
// fallback.
Vec3 NormalizedOr(Vec3 vector, Vec3 fallback) {
    const float length = Length(vector);
    return length < MIN_LENGTH ? fallback : vector / length;
}

}  // namespace

void StretchableBySpeed::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("trail", trail);
    fields.Add("scaleDirection", scaleDirection);
    fields.Add("maxScale", maxScale);
    fields.Add("scaleMultiplier", scaleMultiplier);
}

void StretchableBySpeed::OnCreated() {
    trailTransform = trail ? &trail->GetTransform() : nullptr;
    scaleDirection = NormalizedOr(scaleDirection, ZERO);
    if (trailTransform) {
        const Vec3 scale = trailTransform->LocalScale();
        // Removes the part of the scale along the stretch axis, so the trail at rest has no length
        // there. A scale of (1, 1, 1) with the direction (0, 0, 1) leaves (1, 1, 0), and Tick adds
        // the length back. This relies on the direction being normalized first.
        initialScale = scale - scaleDirection * Dot(scale, scaleDirection);
    }
}

void StretchableBySpeed::Reset() {
    if (!trailTransform) {
        return;
    }
    stretch = 0.0f;
    trailTransform->SetLocalScale(initialScale);
    // Without this, an object activated in a new place would count the jump from its old one as
    // movement in the next Tick.
    lastPosition = trailTransform->Position();
}

void StretchableBySpeed::Tick() {
    if (!trailTransform) {
        return;
    }
    const Vec3 position = trailTransform->Position();
    const float moved = Distance(position, lastPosition) * scaleMultiplier;
    // The stretch grows with the distance covered and the frame's time: 0.5 metres in a frame of
    // 0.02 seconds adds 0.5 * 0.02 * 2 = 0.02.
    stretch += moved * Time::DeltaTime() * STRETCH_RATE;
    lastPosition = position;
    if (moved < STILL_MOVE) {
        trailTransform->SetLocalScale(initialScale);
        return;
    }
    trailTransform->SetLocalScale(initialScale + scaleDirection * std::clamp(stretch, 0.0f, maxScale));
}

void StretchableBySpeed::OnVolumeEnter(Collider& collider) {
    if (trail && collider.Object().Tag() == "Player") {
        trail->SetActive(false);
    }
}

void LookAtCamera::OnActivated() {
    if (CameraFollowPlayer::IsAvailable()) {
        camTransform = &CameraFollowPlayer::Instance()->GetTransform();
    }
}

void LookAtCamera::Tick() {
    if (!camTransform) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec3 toObject = NormalizedOr(transform.Position() - camTransform->Position(), ZERO);
    // Near the vertical, the up direction no longer settles how the object should be turned. The
    // limit of 0.99 lies about 8 degrees from straight up or down, and the absolute value covers
    // both.
    if (std::abs(Dot(toObject, UP)) < STEEPEST_LOOK) {
        transform.LookAt(camTransform->Position());
    }
}

void SimpleRotation::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("velocity", velocity);
    fields.Add("rotationVector", rotationVector);
    fields.Add("mantainOriginalRotation", mantainOriginalRotation);
}

void SimpleRotation::OnFirstFrame() {
    originalRotation = GetTransform().LocalRotation();
}

// By the game's clock, so that everything that turns so turns in step, whenever it came.
void SimpleRotation::Tick() {
    // Worked out afresh from the clock, so no error builds up over the frames. A velocity of 2
    // about (0, 45, 0) gives 270 degrees after 3 seconds.
    const Quat spin = Euler(rotationVector * velocity * Time::GameTime());
    GetTransform().SetLocalRotation(mantainOriginalRotation ? originalRotation * spin : spin);
}

void TransparentDistance::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("GuiCamera", GuiCamera);
    fields.Add("MaxDistance", MaxDistance);
    fields.Add("MinDistance", MinDistance);
}

void TransparentDistance::OnActivated() {
    if (!GuiCamera) {
        GuiCamera = Camera::Main();
    }
    if (const Renderer* renderer = GetComponent<Renderer>(); renderer != nullptr && renderer->SharedMaterial()) {
        color = renderer->SharedMaterial()->MainColor();
        // Only red, green and blue are used from here on; Tick puts its own alpha in.
        color.a = 0.0f;
    }
}

void TransparentDistance::Tick() {
    Renderer* renderer = GetComponent<Renderer>();
    // The distance check also keeps the divisor below above zero.
    if (!GuiCamera || renderer == nullptr || MaxDistance <= MinDistance) {
        return;
    }
    const float height = std::max(0.0f, GuiCamera->GetTransform().Position().y - GetTransform().Position().y);
    // With the default distances, a height of 35 metres gives (50 - 35) / 30 = 0.5; 10 metres
    // gives more than 1 and is clamped to opaque. A camera below the object counts as height 0.
    const float alpha = Clamp01((MaxDistance - std::min(height, MaxDistance)) / (MaxDistance - MinDistance));
    if (Material* material = renderer->OwnMaterial().get()) {
        material->SetMainColor(Color{color.r, color.g, color.b, alpha});
    }
}

void SafetySpring::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("joints", joints);
}

void SafetySpring::OnFirstFrame() {
    for (const Ref<SceneObject>& joint : joints) {
        if (joint) {
            // Keeping the world pose leaves each joint where it stood; afterwards it no longer
            // follows the spring's object.
            joint->GetTransform().SetParent(nullptr, KeepPose::World);
        }
    }
}

}  // namespace vallundo
