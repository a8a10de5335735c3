#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/physics/character_controller.h"
#include "items/item_type.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {

class TrackChunkBehavior;
class TrackGenerator;

/// The live chunks that one generator has made, oldest first, and the answers to every question about the track's
/// shape. Reach it through `TrackManager::Instance()->CurrentPath()`, and do not keep it: portals replace it.
/// Lookups answer null, -1 or an empty hit when nothing matches.
class TrackPath {
public:
    /// The pose is where the first chunk of an empty path goes.
    explicit TrackPath(TrackGenerator& pathGenerator, const TrackPose& firstPose = {});

    TrackGenerator& Generator() const;
    const std::vector<Ref<TrackChunkBehavior>>& ChunksAlive() const { return chunksAlive; }
    int ChunksAliveCount() const { return Count(chunksAlive); }

    // Streaming.

    /// Adds nothing when the generator has nothing.
    void AddChunk();
    void AddStraightChunk(float length);
    void RemoveAllChunks();
    /// Gives it back to the pool, if it is one of this path's.
    void RemoveChunkBehavior(TrackChunkBehavior& behavior);
    /// The same, for the behaviour that lays that chunk; nothing for a chunk this path does not hold.
    void RemoveChunk(const TrackChunk* chunk);
    void RemoveChunksWithIdBelow(int id);
    /// Hands all live chunks over as they are.
    void MigrateChunksTo(TrackPath& other);
    /// Up to `budget` steps of item creation, the oldest chunks first.
    void CreateItemsInQueue(int budget);

    // Lookups.

    ChunkPtr GetFirstChunk() const;
    ChunkPtr GetLastChunk() const;
    ChunkPtr GetNextChunk(const TrackChunk* chunk) const;
    TrackChunkBehavior* GetLastChunkBehavior() const;
    TrackChunkBehavior* GetNextChunkBehavior(const TrackChunk* chunk) const;
    TrackChunkBehavior* GetChunkBehavior(const TrackChunk* chunk) const;
    TrackChunkBehavior* GetChunkBehavior(int id) const;
    TrackChunkBehavior* GetFirstChunkBehaviorBelongToSegment(const Segment* segment) const;
    int GetChunkIndex(const TrackChunk* chunk) const;
    bool IsChunkAlive(const TrackChunk* chunk) const { return GetChunkIndex(chunk) >= 0; }

    /// Metres from the path's start to that fraction of the nth chunk ever added to it; -1 when there is none yet.
    float GetTrackDistanceUpToChunk(int chunkNumber, float fraction) const;

    /// Queued items count too.
    bool HasItem(std::string_view itemId) const;
    bool HasItemType(ItemType itemType) const;

    // Walks along the centre line, from so many metres into a chunk. Empty beyond the live chunks.

    TrackChunkHitInfo GetChunkAheadInfo(const TrackChunk* from, float distanceInto, float distance) const;
    TrackChunkHitInfo GetChunkBehindInfo(const TrackChunk* from, float distanceInto, float distance) const;

    /// In a straight, level line to the nearer end of the last chunk; 0 for an empty path.
    float GetLastChunkDistanceToPlayer(Vec3 playerPosition) const;
    /// Along the track to the end of the path; 9999.9 when there is no chunk below.
    float GetLastChunkTrackDistanceToPlayer(const TrackChunkHitInfo& belowPlayer) const;

    // The floor under the foot point, which lies `radius` along `down` from `position`. Within 3 m it is the real
    // surface, smoothed over a step of `forward` each way; farther off it is the waypoints' profile.

    TrackChunkHitInfo GetChunkBelowInfo(Vec3 position, Vec3 down, Vec3 forward, float radius) const;
    TrackChunkHitInfo GetChunkBelowInfoWithoutPlatforms(Vec3 position, Vec3 down, Vec3 forward, float radius) const;
    /// On that chunk, whether or not the point is over it.
    static TrackChunkHitInfo GetChunkBelowInfo(const TrackChunk& chunk, Vec3 position, Vec3 down, Vec3 forward,
                                               float radius);
    static TrackChunkHitInfo GetChunkBelowInfoWithoutPlatforms(const TrackChunk& chunk, Vec3 position, Vec3 down,
                                                               Vec3 forward, float radius);

    /// A later chunk that a falling rider may yet land on: of those within both limits, the one that has him farthest
    /// to its left.
    TrackChunkHitInfo GetChunkAheadAndBelowInfo(const TrackChunk* from, Vec3 position, Vec3 down, float radius,
                                                float maxTangentDistance, float maxTrackDistance) const;

    /// Keeps an avatar, whose feet are 1 m below `position`, within the walls, under the ceiling and on the floor.
    /// Corrects the pose, adds the sides flag for a head-on hit, and answers the floor last found.
    TrackChunkHitInfo CheckTrackCollisionAvatar(Vec3& position, Quat& rotation, CollisionFlags& collisionFlags,
                                                Vec3 down, Vec3 forward, bool snapToTrack) const;

private:
    /// Room for the lengths of the first hundred chunks before the list has to grow.
    static constexpr int INITIAL_SEGMENTS_CAPACITY = 100;

    void Append(TrackChunkBehavior& behavior);
    void AddChunk(TrackChunkBehavior* behavior);
    TrackChunkBehavior* BehaviorAt(int index) const;

    Ref<TrackGenerator> generator;
    TrackPose defaultPose;
    std::vector<Ref<TrackChunkBehavior>> chunksAlive;  ///< Their ids ascend.
    std::vector<float> createdSegmentsLength;          ///< Of every chunk added, dropped ones too.
};

}  // namespace vallundo
