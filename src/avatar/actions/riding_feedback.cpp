/*
 * Gives the riding states one guarded way to the player, the particles, the camera shake and the
 * screen blood. Each manager is looked up afresh at every call, so none is held across scenes;
 * callers can shake and splat without a check but must test the pointers they get.
 */
#include "avatar/actions/riding_feedback.h"

#include "avatar/player/player_avatar.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/effects/particle_system_manager.h"
#include "character/gore/screen_splat.h"

namespace vallundo::RidingFeedback {

namespace {

CameraShakeEffects* Shaker() {
    if (!CameraFollowPlayer::IsAvailable()) {
        return nullptr;
    }
    // The camera may carry no shaker, so both shake calls test this result too.
    return CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>();
}

}  // namespace

PlayerAvatar* Player(Avatar& avatar) {
    return avatar.IsPlayer() ? dynamic_cast<PlayerAvatar*>(&avatar) : nullptr;
}

ParticleSystemManager* Particles() {
    return ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance() : nullptr;
}

void ShakeCamera(float intensity, float length) {
    if (CameraShakeEffects* shaker = Shaker()) {
        shaker->ShakeCamera(intensity, length);
    }
}

void MediumCameraShake(float length) {
    if (CameraShakeEffects* shaker = Shaker()) {
        shaker->MediumCameraShake(length);
    }
}

void BurstScreenSplat(float intensity, float coverage) {
    if (ScreenSplatManager::IsAvailable()) {
        ScreenSplatManager::Instance()->BurstScreenSplat(intensity, coverage);
    }
}

}  // namespace vallundo::RidingFeedback
