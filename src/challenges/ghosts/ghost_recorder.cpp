/*
 * Samples the player's place, rotation and animation state during a race and keeps the samples as
 * a path for a ghost. Initialize decides by the game mode whether to record at all, and Reset
 * empties the path for the next run. While the race clock runs, each physics step reaches
 * RecordPosition, which stores the sample relative to the chunk below the rider or skips it if the
 * flags have not changed. After a death or the finish nothing more is added until Reset.
 */
#include "challenges/ghosts/ghost_recorder.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_animation.h"
#include "character/char_helper.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {
namespace {

// Read only in Initialize, so it has to be set before the recorder is initialized.
bool recordInEveryMode = false;

// Gives the one bit that stands for the action; riding the board and the snowmobile share bits.
// USING_JETPACK and HIT_WALL end in Idle, which is 0, and RecordPosition adds their bits itself.
int FlagsOfAction(ActionCode action) {
    using Flags = GhostRecorderAnimationFlags;
    switch (action) {
        case ActionCode::SPRINTING:
            return Flags::Sprinting;
        case ActionCode::JUMPING:
        case ActionCode::SNOWMOBILE_JUMPING:
            return Flags::Jumping;
        case ActionCode::DOUBLE_JUMPING:
        case ActionCode::SNOWMOBILE_DOUBLE_JUMPING:
            return Flags::DoubleJumping;
        case ActionCode::STOMPING:
            return Flags::Stomping;
        case ActionCode::BRAKING:
        case ActionCode::SNOWMOBILE_BRAKING:
            return Flags::Braking;
        default:
            return Flags::Idle;
    }
}

}  // namespace

REGISTER_COMPONENT(GhostRecorder);

void GhostRecorder::RecordInEveryMode(bool on) {
    recordInEveryMode = on;
}

void GhostRecorder::Initialize() {
    const GameMode mode = GameModeManager::GetMode();
    recording = recordInEveryMode || mode == GameMode::VersusMultiplayerSendMatch ||
                mode == GameMode::VersusMultiplayerReplyMatch;
    // Up to 4096 samples fit without a reallocation during a physics step, and clear() in Reset
    // keeps that room.
    recordingPositions.reserve(4096);
}

// The start time and the count of skipped frames need no reset: the first sample into an empty
// path sets the one and is stored in any case, which zeroes the other.
void GhostRecorder::Reset() {
    recordingPositions.clear();
    stopRecording = false;
}

void GhostRecorder::PhysicsTick() {
    if (!recording || GameLogic::RaceTimePaused()) {
        return;
    }
    if (!player) {
        player = CharHelper::GetAvatar();
    }
    RecordPosition();
}

void GhostRecorder::RecordPosition() {
    using Flags = GhostRecorderAnimationFlags;
    if (!player || stopRecording) {
        return;
    }
    PlayerAvatar& rider = *player;
    const TrackChunkHitInfo& hit = rider.GetPhysics()->lastChunkBelowHitInfo;
    if (!hit.chunk) {
        return;
    }
    // Time counts from the first stored sample, whose own time is therefore 0, and not from the
    // start of the race.
    if (recordingPositions.empty()) {
        startRecordingTime = Time::GameTime();
    }
    const TrackChunk& chunk = *hit.chunk;
    const Transform& transform = rider.GetTransform();
    GhostRecordedPosition sample;
    sample.time = Time::GameTime() - startRecordingTime;
    sample.chunkNumber = chunk.id;
    sample.trackDistanceNormalized = hit.waypoint.trackDistanceNormalized;
    // Both points are brought into the chunk's frame before the subtraction, so the offset holds
    // wherever the chunk is placed or turned when the run is replayed.
    sample.trackPositionOffset = chunk.TransformGlobalPositionToLocal(transform.Position()) -
                                 chunk.TransformGlobalPositionToLocal(hit.waypoint.position);
    sample.localRotation = chunk.TransformGlobalRotationToLocal(transform.Rotation());
    const auto* animation = dynamic_cast<const PlayerAvatarAnimation*>(rider.GetAnimation());
    const Animator* animator = animation != nullptr ? animation->avatarAnimator.Get() : nullptr;
    sample.animationTrackRotation = animator != nullptr ? animator->GetFloat("trackRotation") : 0.0f;
    sample.animationBrakingDirection = rider.GetFlags()->brakingDirection;

    // Death replaces all other flags instead of joining them.
    if (!rider.Alive()) {
        sample.animationFlags = Flags::Dead;
        stopRecording = true;
    } else {
        const ActionCode action = rider.GetStateMachine()->GetCurrentState();
        int flags = FlagsOfAction(action);
        if (rider.GetPhysics()->IsOnFloor()) {
            flags |= Flags::OnFloor;
        }
        if (action == ActionCode::USING_JETPACK) {
            flags |= Flags::UsingJetpack;
        } else if (action == ActionCode::HIT_WALL) {
            flags |= Flags::HitWall;
        }
        if (animator != nullptr) {
            flags |= animator->GetBool("hitsomething") ? Flags::HitSomething : 0;
            flags |= animator->GetBool("trip") ? Flags::HitTrip : 0;
            flags |= animator->GetBool("recovering") ? Flags::HitRecovering : 0;
        }
        // The finish flag may be handled within the step; its time stays.
        if (rider.GetFlags()->versusEndHit || rider.GetFlags()->versusEndHitRaceTimeMs > 0) {
            flags |= Flags::EndRaceHit;
            stopRecording = true;
        }
        sample.animationFlags = flags;
    }

    // With unchanged flags, step 0 is stored, steps 1 to 4 raise the count to 4 and are dropped,
    // and step 5 is stored. A change of flags is stored at once. The last sample of a run always
    // passes, since no earlier one can carry its Dead or EndRaceHit flag.
    if (!recordingPositions.empty() && skippedFrames < MAX_SKIPPED_FRAMES) {
        if (sample.animationFlags == recordingPositions.back().animationFlags) {
            ++skippedFrames;
            return;
        }
    }
    skippedFrames = 0;
    recordingPositions.push_back(sample);
}

}  // namespace vallundo
