/*
 * Moves, sounds and animates the reaper while he is on show, through a small state machine run on
 * the physics tick. How far behind he is comes from ReaperManager; the code here turns that number
 * into a place beside the rider, a pitch and two animator flags. Coming within reach leads to a
 * wind-up, the wind-up to a blow, and the blow to a kill or a miss. A miss is handed back to the
 * manager, which sets a new distance and hides him. The distance must be set before Show, which
 * places him by it.
 */
#include "avatar/reaper/reaper.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper_manager.h"
#include "character/char_helper.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/introduction_manager.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(Reaper);

namespace {

/// Going away, he drifts back up the track and turns to face up it.
constexpr float MOVE_AWAY_SPEED = 2.0f;
constexpr float MOVE_AWAY_TURN_SPEED = 180.0f;  ///< Degrees a second.
/// He floats a metre above the floor at least.
constexpr float FLOAT_HEIGHT = 1.0f;
constexpr float SHRUNK_SCALE = 0.01f;
/// After a miss he follows so long, then drifts away until he is gone.
constexpr float MISS_FOLLOW_TIME = 1.0f;
// Counted from the miss itself, so the drift lasts the two seconds left after the following, about
// four metres at MOVE_AWAY_SPEED.
constexpr float MISS_AWAY_TIME = 3.0f;
/// Ready to strike within this distance.
constexpr float READY_DISTANCE = 1.0f;
// Points closer than this count as one: there is no direction between them to look along, so the
// rotation is left as it was.
constexpr float SAME_PLACE = 1e-5f;
constexpr int STRIKE_DISMEMBERMENT = 2;
/// Metres to the rider's left of the line that the reaper chases along. Straight behind him, the reaper, who is taller
/// and wider than the rider, stands between him and the camera that follows him, and hides him as he closes in; a
/// little to the side he comes up at the rider's shoulder, and both are seen.
constexpr float CHASE_ASIDE = 2.0f;

}  // namespace

void Reaper::Describe(Fields& fields) {
    fields.Require("reaperAnimator", reaperAnimator);
}

void Reaper::OnCreated() {
    trans = &GetTransform();
    FindPlayer();
}

// Looks the avatar up and keeps it. The transform is set in the same step, so a true result means
// that both can be used; while there is no avatar, a later call tries again.
bool Reaper::FindPlayer() {
    if (!player) {
        player = CharHelper::GetAvatar();
        playerTransform = player ? &player->GetTransform() : nullptr;
    }
    return static_cast<bool>(player);
}

// Without a manager the answer is zero, which counts as within reach of a blow.
float Reaper::PlayerDistance() const {
    return ReaperManager::IsAvailable() ? ReaperManager::Instance()->Distance : 0.0f;
}

void Reaper::Show() {
    if (Object().ActiveSelf()) {
        return;
    }
    MissionEventFactory::DispatchMissionEvent(MissionEvent::REAPER_SPAWN, 0);
    Object().SetActive(true);
    // Taken afresh, so that the placing below does not rest on OnCreated having run.
    trans = &GetTransform();
    state = ReaperState::NearPlayer;
    stateTime = 0.0f;
    // A kill leaves him shrunk, so full size is put back for the new showing.
    trans->SetLocalScale(ONE);
    MoveReaperBehindPlayer();
    soundChannelReaperClose = SoundManager::PlayFx(SndIdInGame::SND_REAPER_CLOSE);
    if (soundChannelReaperClose) {
        soundChannelReaperClose->FadeIn(REAPER_CLOSE_SOUND_FADE_IN_TIME);
    }
    UpdateSound();
}

void Reaper::Hide() {
    if (!Object().ActiveSelf()) {
        return;
    }
    Object().SetActive(false);
    FadeOutSound();
}

// The channel is let go as soon as its fade begins. UpdateSound then leaves the pitch alone, and a
// second call, as when Hide follows a blow, does nothing.
void Reaper::FadeOutSound() {
    if (soundChannelReaperClose) {
        soundChannelReaperClose->FadeOut(REAPER_CLOSE_SOUND_FADE_OUT_TIME);
    }
    soundChannelReaperClose = nullptr;
}

void Reaper::SwitchState(ReaperState newState) {
    state = newState;
    stateTime = 0.0f;
}

void Reaper::UpdateSound() {
    if (!soundChannelReaperClose || !ReaperManager::IsAvailable()) {
        return;
    }
    // The pitch rises as he nears: at 25 percent, nearness is 0.75 and the pitch 1.75.
    const float nearness = Clamp01(1.0f - ReaperManager::Instance()->DistancePercent() / 100.0f);
    soundChannelReaperClose->SetPitch(REAPER_CLOSE_SOUND_MIN_PITCH +
                                      nearness * (REAPER_CLOSE_SOUND_MAX_PITCH - REAPER_CLOSE_SOUND_MIN_PITCH));
}

// Needs a found player, so callers go through FindPlayer first. Over a chunk the side comes from
// the waypoint and does not swing with the rider's turns; elsewhere the rider's own right serves.
// Flattening the vector keeps the point at the rider's height.
Vec3 Reaper::ChasedPoint() const {
    const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
    const Vec3 right = below.chunk ? below.waypoint.Tangent() : playerTransform->Right();
    return playerTransform->Position() - Normalized(WithY(right, 0.0f)) * CHASE_ASIDE;
}

// Puts him straight in his place for a new showing, wherever he stood before. With no chunk below,
// the rider's forward stands in for the track's, and the reaper's rotation stays as it was.
void Reaper::MoveReaperBehindPlayer() {
    if (!FindPlayer()) {
        return;
    }
    const Vec3 target = ChasedPoint();
    const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
    if (!below.chunk) {
        trans->SetPosition(target - playerTransform->Forward() * PlayerDistance());
        return;
    }
    const Vec3 position = target - below.waypoint.Forward() * PlayerDistance();
    trans->SetPosition(position);
    if (Length(target - position) > SAME_PLACE) {
        trans->SetRotation(LookRotation(target - position, UP));
    }
}

void Reaper::UpdateReaperPositionNearPlayer() {
    if (!FindPlayer()) {
        return;
    }
    const Vec3 target = ChasedPoint();
    Vec3 position = trans->Position();
    if (Length(target - position) > SAME_PLACE) {
        trans->SetRotation(LookRotation(target - position, UP));
    }
    // Along his new forward, level, until he is at the chase's distance.
    Vec3 forward = trans->Forward();
    forward.y = 0.0f;
    if (Length(forward) > SAME_PLACE) {
        // The step is signed: 3 metres off with a chase distance of 2, he moves 1 forward; at 1.5
        // metres he moves half a metre back.
        position += Normalized(forward) * (Distance(position, target) - PlayerDistance());
    }
    position.y = target.y;
    const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
    if (below.chunk) {
        // With the floor at 10 and the rider at 10.4 he floats at 11; if the rider rises to 12, so
        // does he.
        position.y = std::max(position.y, below.hitPoint.y + FLOAT_HEIGHT);
    }
    trans->SetPosition(position);
    UpdateSound();
}

// Goes by the track below the player, and with no chunk there he stays where he is. A half turn
// takes one second.
void Reaper::MoveReaperAwayPlayer(float dt) {
    if (!FindPlayer()) {
        return;
    }
    const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
    if (!below.chunk) {
        return;
    }
    const Vec3 forward = below.waypoint.Forward();
    trans->SetPosition(trans->Position() - forward * (MOVE_AWAY_SPEED * dt));
    trans->SetRotation(
        MathUtils::RotateTowards(trans->Rotation(), LookRotation(-forward, UP), MOVE_AWAY_TURN_SPEED * dt));
}

void Reaper::PhysicsTick() {
    const bool introduction =
        IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
    // Leaving here also stops stateTime, so a pause does not use up the wind-up or the delay of
    // the blow.
    if (PauseManager::Pause() || introduction || !FindPlayer()) {
        return;
    }
    const float dt = Time::DeltaTime();
    switch (state) {
        case ReaperState::NearPlayer:
            UpdateReaperPositionNearPlayer();
            // A death from another cause ends the chase as a blow does: he drifts off and shrinks.
            if (!player->Alive()) {
                SwitchState(ReaperState::HitPlayerSuccess);
            } else if (PlayerDistance() <= REAPER_HIT_DISTANCE) {
                SwitchState(ReaperState::NearPlayerWaiting);
                SoundManager::PlayFx(SndIdInGame::SND_REAPER_SWING);
            }
            break;
        case ReaperState::NearPlayerWaiting:
            UpdateReaperPositionNearPlayer();
            if (!player->Alive()) {
                SwitchState(ReaperState::HitPlayerSuccess);
            } else if (PlayerDistance() > REAPER_HIT_DISTANCE) {
                // Slipping out of reach cancels the wind-up, and the next one starts again from
                // zero.
                SwitchState(ReaperState::NearPlayer);
            } else if (stateTime > HIT_DELAY) {
                SwitchState(ReaperState::HitPlayer);
                SoundManager::PlayFx(SndIdInGame::SND_REAPER_SWING);
            }
            break;
        case ReaperState::HitPlayer:
            UpdateReaperPositionNearPlayer();
            // Distance no longer counts here: a rider who pulls away during this half second is
            // still struck unless luck spares him.
            if (stateTime > HIT_ANIMATION_DELAY) {
                FadeOutSound();
                // No shield stops the blow: only luck.
                if (player->TryLuck()) {
                    SwitchState(ReaperState::HitPlayerMiss);
                } else {
                    player->Kill(AvatarDeathType::KilledByReaper, STRIKE_DISMEMBERMENT);
                    SwitchState(ReaperState::HitPlayerSuccess);
                }
            }
            break;
        case ReaperState::HitPlayerSuccess:
            if (stateTime > HIT_SUCCESS_MOVE_AWAY_TIME) {
                MoveReaperAwayPlayer(dt);
                // At 3.5 seconds shrink is 0.5 and the scale 0.505; from 6 seconds on he stays at
                // 0.01, since no case here leads out of this state.
                const float shrink = Clamp01((stateTime - HIT_SUCCESS_MOVE_AWAY_TIME) / HIT_SUCCESS_SCALE_OUT_TIME);
                trans->SetLocalScale(ONE * (1.0f - (1.0f - SHRUNK_SCALE) * shrink));
            }
            break;
        case ReaperState::HitPlayerMiss:
            if (stateTime < MISS_FOLLOW_TIME) {
                UpdateReaperPositionNearPlayer();
            } else if (stateTime < MISS_AWAY_TIME) {
                MoveReaperAwayPlayer(dt);
            } else if (ReaperManager::IsAvailable()) {
                ReaperManager::Instance()->ReaperMisses();
            }
            break;
    }
    // Added after the switch, so a state entered in this tick is first judged with one dt on its
    // clock.
    stateTime += dt;
    UpdateAnimator();
}

void Reaper::UpdateAnimator() {
    if (!reaperAnimator) {
        return;
    }
    const bool near = state == ReaperState::NearPlayer || state == ReaperState::NearPlayerWaiting;
    // Readiness shows from 1 metre, ahead of the wind-up at half a metre, and goes off when the
    // strike begins.
    reaperAnimator->SetBool("ready", near && PlayerDistance() <= READY_DISTANCE);
    reaperAnimator->SetBool("strike", state == ReaperState::HitPlayer || state == ReaperState::HitPlayerSuccess ||
                                          state == ReaperState::HitPlayerMiss);
}

}  // namespace vallundo
