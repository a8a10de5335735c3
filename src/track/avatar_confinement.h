#pragma once

#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class TrackPath;

/// One pass of TrackPath::CheckTrackCollisionAvatar. It corrects the pose that it was given, step by step, and looks
/// for the floor again after each correction.
class AvatarConfinement {
public:
    AvatarConfinement(Vec3& avatarPosition, Quat& avatarRotation, Vec3 avatarDown, Vec3 avatarForward)
        : position(avatarPosition), rotation(avatarRotation), down(avatarDown), forward(avatarForward) {}

    /// Answers the floor last found.
    TrackChunkHitInfo Apply(const TrackPath& path, bool snapToTrack);
    /// The avatar ran into the face of a hill or of a tunnel.
    bool HitHeadOn() const { return pushedBack; }

private:
    void KeepBetweenWalls();
    void FunnelIntoWalls(const TrackChunk* nextChunk);
    void KeepUnderCeiling();
    void KeepOnFloor(bool snapToTrack);
    void KeepOnPlatform();

    bool IsBeyondWall(const TrackChunk& chunk, float halfWidth) const;
    void MoveOutward(float metres);
    void TurnAlongWall();
    void PushBackToChunkStart();
    void FindFloorAgain();

    Vec3& position;
    Quat& rotation;
    Vec3 down;
    Vec3 forward;
    TrackChunkHitInfo hit;
    bool pushedBack = false;
};

}  // namespace vallundo
