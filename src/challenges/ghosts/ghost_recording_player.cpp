/*
 * Replays recorded samples by turning them into world poses on the live track. FollowPath stores
 * the samples, rewinds the clock and poses the ghost once; from then on each unpaused physics tick
 * advances playingTime, picks the pair of samples around it and hands that pair on with a fraction
 * t. Samples are stored relative to a track chunk, so both ends are worked out again from the
 * current path on each update, then blended into the transform, the physics velocity and the
 * travelled distance.
 */
#include "challenges/ghosts/ghost_recording_player.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"
#include "run/game_logic.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

const TrackPath* CurrentPath() {
    return TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(GhostRecordingPlayer);

void GhostRecordingPlayer::FollowPath(const std::vector<GhostRecordedPosition>& samples, Vec3 spawnPosition) {
    positions = samples;
    startPosition = spawnPosition;
    playingOffset = 0;
    playingTime = 0.0f;
    playingSpeedMultiplier = 1.0f;
    currentSpeed = 0.0f;
    following = true;
    // Poses the ghost at time zero straight away, so that it is placed before the shadow refresh
    // and the first tick.
    UpdatePosition();
    if (auto* ghost = dynamic_cast<GhostAvatar*>(avatar.Get())) {
        ghost->RefreshShadow();
    }
}

void GhostRecordingPlayer::PhysicsTick() {
    // The ghost's clock stops with the race clock, which keeps the two in step over a pause.
    if (!following || GameLogic::RaceTimePaused()) {
        return;
    }
    if (avatar && avatar->GetStateMachine() != nullptr &&
        avatar->GetStateMachine()->GetCurrentState() == ActionCode::VERSUS_FINISHED) {
        return;
    }
    playingTime += Time::DeltaTime() * playingSpeedMultiplier;
    UpdatePosition();
}

void GhostRecordingPlayer::UpdatePosition() {
    if (CurrentPath() == nullptr) {
        return;
    }
    const int count = static_cast<int>(positions.size());
    // The offset only moves forward and stops at the last pair. It is a loop because one tick may
    // pass several samples: with times 0, 0.5 and 1.0 and a playing time of 0.7, the offset goes
    // from 0 to 1 and stays there.
    while (playingOffset + 2 < count && playingTime >= positions[playingOffset + 1].time) {
        ++playingOffset;
    }
    // Fewer than two samples make no pair, so the ghost keeps the pose it has.
    if (playingOffset + 1 >= count) {
        return;
    }
    const GhostRecordedPosition& from = positions[playingOffset];
    const GhostRecordedPosition& to = positions[playingOffset + 1];
    // Written as a negation so that NaN times are turned away along with equal or falling ones;
    // the division below needs a positive span.
    if (!(from.time < to.time)) {
        return;
    }
    // Not clamped here: t passes 1 once the last sample is behind, and InterpolateCurrent needs to
    // see that. Time 0.7 between 0.5 and 1.0 gives 0.4.
    const float t = (playingTime - from.time) / (to.time - from.time);
    UpdatePosition(from, to, t);
}

void GhostRecordingPlayer::UpdatePosition(const GhostRecordedPosition& from, const GhostRecordedPosition& to, float t) {
    fromRec = from;
    toRec = to;
    SceneObject* model = avatar && avatar->avatarSceneObject ? avatar->avatarSceneObject.Get() : nullptr;
    // Both ends must lie on live chunks. If either does not, the model is hidden and the transform
    // keeps its last pose.
    const bool posed = GetGlobalPositionAndRotation(from, fromPosition, fromRotation) &&
                       GetGlobalPositionAndRotation(to, toPosition, toRotation);
    if (!posed) {
        if (model != nullptr) {
            model->SetActive(false);
        }
    } else {
        if (model != nullptr && avatar->Alive()) {
            model->SetActive(true);
        }
        InterpolateCurrent(t);
        if (trans) {
            trans->SetRotation(currentRotation);
            Vec3 position = currentPosition;
            // At one second k is 0.5, which puts the ghost halfway between its spawn point and its
            // recorded lane.
            if (playingTime < START_POSITION_INTERPOLATION_TIME) {
                // Only across and up: along the track the ghost keeps its recorded place.
                const float k = std::clamp(playingTime / START_POSITION_INTERPOLATION_TIME, 0.0f, 1.0f);
                position.x = startPosition.x + (currentPosition.x - startPosition.x) * k;
                position.y = startPosition.y + (currentPosition.y - startPosition.y) * k;
            }
            trans->SetPosition(position);
        }
        if (physics) {
            physics->UpdateLastChunkBelowInfo();
        }
    }
    const TrackPath* path = CurrentPath();
    if (path == nullptr) {
        return;
    }
    // Runs for a hidden ghost too, so its distance can go on growing while its chunks are not
    // alive. A negative answer for either end keeps the last distance; 100 and 110 with t at 0.4
    // give 104.
    const float g = path->GetTrackDistanceUpToChunk(from.chunkNumber, from.trackDistanceNormalized);
    const float h = path->GetTrackDistanceUpToChunk(to.chunkNumber, to.trackDistanceNormalized);
    if (g >= 0.0f && h >= 0.0f) {
        travelledDistanceAbsolute = g + std::clamp(t, 0.0f, 1.0f) * (h - g);
    }
}

bool GhostRecordingPlayer::GetGlobalPositionAndRotation(const GhostRecordedPosition& sample, Vec3& position,
                                                        Quat& rotation) {
    const TrackPath* path = CurrentPath();
    const TrackChunkBehavior* live = path != nullptr ? path->GetChunkBehavior(sample.chunkNumber) : nullptr;
    if (live == nullptr || !live->Chunk()) {
        position = Vec3(0.0f);
        rotation = NO_ROTATION;
        return false;
    }
    const TrackChunk& chunk = *live->Chunk();
    // The sample holds a share of the chunk's length: 0.25 on a chunk 40 long asks for the point
    // at 10. The offset is added in the chunk's local space, so it turns with the chunk.
    const TrackChunkHitInfo hit = chunk.CalculateHitInfo(sample.trackDistanceNormalized * chunk.Length());
    position = chunk.TransformLocalPositionToGlobal(chunk.TransformGlobalPositionToLocal(hit.waypoint.position) +
                                                    sample.trackPositionOffset);
    rotation = chunk.TransformLocalRotationToGlobal(sample.localRotation);
    return true;
}

void GhostRecordingPlayer::InterpolateCurrent(float t) {
    // The pose uses the clamped r, so the ghost stops at the last sample instead of running on
    // past it.
    const float r = std::clamp(t, 0.0f, 1.0f);
    currentPosition = fromPosition + (toPosition - fromPosition) * r;
    currentRotation = Lerp(fromRotation, toRotation, r);
    currentRecordedPosition = fromRec;
    // Flags cannot be blended, so the earlier sample's flags hold until the later one is reached.
    if (t >= 1.0f) {
        currentRecordedPosition.animationFlags = toRec.animationFlags;
    }
    currentRecordedPosition.animationTrackRotation =
        fromRec.animationTrackRotation + (toRec.animationTrackRotation - fromRec.animationTrackRotation) * r;
    const float span = toRec.time - fromRec.time;
    if (span <= 0.0f) {
        return;
    }
    const Vec3 step = toPosition - fromPosition;
    // World distance over recorded time: a step of 0.6 in 0.05 seconds is a speed of 12. The
    // playing speed multiplier does not enter into it.
    const float speed = glm::length(step) / span;
    // Samples a hair apart, as a peer's path may hold, would give an endless speed; the last one stays.
    if (!std::isfinite(speed)) {
        return;
    }
    currentSpeed = speed;
    if (physics) {
        physics->velocity = step / span;
    }
}

}  // namespace vallundo
