/*
 * Answers the track's questions about the rider and carries out its requests by passing them on to
 * the player avatar, the game logic and the camera. The methods that change the avatar do nothing
 * while there is none.
 */
#include "track/track_rider.h"

#include "avatar/player/player_avatar.h"
#include "character/camera/camera_follow_player.h"
#include "character/char_helper.h"
#include "run/game_logic.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerTrackRider);

bool PlayerTrackRider::IsPresent() const {
    return CharHelper::Available();
}

bool PlayerTrackRider::HasStarted() const {
    return GameLogic::Started();
}

bool PlayerTrackRider::IsWarping() const {
    return CharHelper::GetAvatarState() == ActionCode::WARP;
}

Vec3 PlayerTrackRider::Position() const {
    return CharHelper::GetAvatarPosition();
}

// Needs a present rider, as there is no empty hit to fall back on; check IsPresent first.
const TrackChunkHitInfo& PlayerTrackRider::ChunkBelow() const {
    return CharHelper::GetAvatar()->LastChunkBelowHitInfo();
}

void PlayerTrackRider::SetInScene(bool inScene) {
    if (IsPresent()) {
        CharHelper::GetAvatar()->Object().SetActive(inScene);
    }
}

void PlayerTrackRider::MoveTo(Vec3 position, Quat rotation, bool resetCamera) {
    // A run can be laid out before its rider is built.
    if (!IsPresent()) {
        return;
    }
    PlayerAvatar& player = *CharHelper::GetAvatar();
    player.GetTransform().SetPose(position, rotation);
    // Told only after the new pose is set; the camera comes last, so that its reset finds the
    // avatar already in place.
    player.PositionWasResetted();
    if (resetCamera && CameraFollowPlayer::IsAvailable()) {
        CameraFollowPlayer::Instance()->Reset();
    }
}

void PlayerTrackRider::OnEnteredPortal() {
    if (!IsPresent()) {
        return;
    }
    CharHelper::GetAvatar()->ResetAdrenalineCooldown();
}

}  // namespace vallundo
