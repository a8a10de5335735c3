#include "character/effects/player_avatar_effects.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/effects/avatar_snow_particles.h"
#include "character/effects/coin_pickup_effect.h"
#include "character/effects/magnet_particle_effect.h"
#include "character/effects/turbo_effect.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarEffects);

namespace {

constexpr std::string_view SPINE_PATH = "Character1_Hips/Character1_Spine";
constexpr float LONG_JUMP_SHAKE = 0.5f;  ///< Seconds.

}  // namespace

void PlayerAvatarEffects::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("coinFX", coinFX);
    fields.Add("magnetFX", magnetFX);
    fields.Add("snowParticles", snowParticles);
    fields.Add("turbo", turbo);
    fields.Add("avatar", avatar);
}

void PlayerAvatarEffects::Initialize() {
    if (!avatar) {
        return;
    }
    if (turbo) {
        turbo->target = &avatar->GetTransform();
        turbo->avatar = avatar;
    }
    Transform* spine =
        avatar->avatarSkeletonRootTransform ? avatar->avatarSkeletonRootTransform->Find(SPINE_PATH) : nullptr;
    if (spine == nullptr) {
        return;
    }
    if (coinFX) {
        coinFX->GetTransform().SetParent(spine, KeepPose::Local);
        coinFX->GetTransform().SetLocalRotation(NO_ROTATION);
        coinFX->GetTransform().SetLocalScale(ONE);
    }
    if (magnetFX) {
        magnetFX->GetTransform().SetParent(spine, KeepPose::World);
        magnetFX->GetTransform().SetLocalPosition(ZERO);
    }
    if (snowParticles) {
        snowParticles->Initialize();
    }
}

void PlayerAvatarEffects::Tick() {
    if (!avatar || avatar->GetPhysics() == nullptr) {
        return;
    }
    const std::optional<float> drop =
        MeasureLanding(avatar->GetPhysics()->IsOnFloor(), avatar->GetTransform().Position().y);
    if (!drop || *drop <= LONG_JUMP_THRESHOLD || !avatar->IsPlayer() || !CameraFollowPlayer::IsAvailable()) {
        return;
    }
    if (auto* shake = CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>()) {
        shake->MediumCameraShake(std::min(1.0f, *drop / LONG_JUMP_THRESHOLD) * LONG_JUMP_SHAKE);
    }
}

std::optional<float> PlayerAvatarEffects::MeasureLanding(bool onFloor, float height) {
    const bool leaving = !onFloor && prevOnFloor;
    const bool landing = onFloor && !prevOnFloor;
    prevOnFloor = onFloor;
    // The highest point is counted from the take-off: kept from the last landing, it would count the slope ridden
    // down since then, and a hop at the foot of a long run would shake the camera as a fall from its top.
    if (leaving) {
        maxDistance = height;
    }
    if (!onFloor) {
        maxDistance = std::max(maxDistance, height);
        return std::nullopt;
    }
    if (!landing) {
        return std::nullopt;
    }
    const float drop = maxDistance - height;
    maxDistance = height;
    return drop;
}

void PlayerAvatarEffects::OnDestroyed() {
    // The sprays hang in the world while the rider is in the air.
    if (snowParticles) {
        Destroy(&snowParticles->Object());
    }
}

}  // namespace vallundo
