#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/shapes.h"
#include "track/chunks/track_chunk_hit_info.h"
#include "track/chunks/waypoint_interpolator.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_material_type.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/segments/item_reference.h"

namespace vallundo {

class ItemGenerator;
class Segment;
class WaypointModifier;

/// Where a rider starts, or starts again, on a chunk.
struct TrackChunkStartPosition {
    Vec3 position;  ///< Local to the chunk, on the floor.

    void Serialize(DataSerializer& serializer);
};

/// Where a chunk came from.
struct TrackChunkDebugInfo {
    std::string segmentId = "unknown";
    int chunkNumber = 0;
    int itemSetNumber = 0;
    bool flipped = false;

    std::string ToString() const;
    std::string GetUniqueId() const;
};

/// A rigid place and heading.
struct TrackPose {
    Vec3 position;
    Quat rotation;
};

/// One piece of track, as data: a few waypoints, the generators of its meshes and the items on it. Segments hold
/// templates; what the player rides on is a copy, placed at the end of the chunk before it and resampled.
/// Always held in a shared pointer. Queries take and give world coordinates unless they say otherwise.
class TrackChunk final : public IDataSerializable, public std::enable_shared_from_this<TrackChunk> {
public:
    /// Metres between the resampled waypoints of a chunk in the game.
    static constexpr int WAYPOINT_INTERPOLATION_RESOLUTION = 8;

    // Stored. Copies share the generators, the modifier and the item references with their template.
    TrackChunkStartPosition startPosition;
    std::vector<TrackWaypoint> waypoints;  ///< As authored, local to the chunk.
    WaypointInterpolatorType waypointInterpolatorType = WaypointInterpolatorType::CubicHermitSpline;
    std::shared_ptr<TrackMeshGenerator> trackMeshGenerator;                  ///< Never null in a placed chunk.
    std::shared_ptr<SidewallMeshGenerator> sidewallMeshGenerator;            ///< Never null in a placed chunk.
    std::shared_ptr<ExtraSidewallMeshGenerator> extraSidewallMeshGenerator;  ///< Mostly null.
    std::shared_ptr<ItemGenerator> itemGenerator;
    std::shared_ptr<WaypointModifier> waypointModifier;
    ItemReferences items;
    TrackMaterialType trackType = TrackMaterialType::Snow;
    Vec3 position;
    Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};

    // Set when it is placed.
    int id = -1;                                       ///< Counts up along a path.
    std::vector<TrackWaypoint> interpolatedWaypoints;  ///< Local to the chunk.
    Quat inverseRotation;
    Bounds bounds;  ///< Around the centre line, local to the chunk.
    std::shared_ptr<Segment> segment;
    TrackChunkDebugInfo debugInfo;
    bool allowRemoveTraps = false;  ///< The pacing of the endless run may leave its traps out.
    float absoluteDistance = 0.0f;  ///< Metres from the start of the path to the start of the chunk.
    ChunkTextureRuns textureRuns;   ///< Where the next chunk takes the textures up.

    void Serialize(DataSerializer& serializer) override;

    /// A straight, level chunk that continues the look of another one, or a ridge of the standard profile.
    static std::shared_ptr<TrackChunk> GetStraightChunk(float length, const TrackChunk* chunkCopyLookFrom);
    /// A chunk of the same design that is not placed yet.
    std::shared_ptr<TrackChunk> CloneConfiguration() const;
    void AddItems(const ItemReferences& toAdd);
    /// Asked for by a sidewall generator, to be created with the chunk's items.
    void AddExtraDecoration(std::shared_ptr<ItemReference> decoration);
    /// Hands them over once, and forgets them.
    ItemReferences RemoveExtraDecorations() { return std::exchange(extraDecorations, {}); }
    /// Swaps left and right. The template's items stay as they are.
    void Flip();

    /// Has what a chunk needs in order to be placed and meshed.
    bool CanBeInitialized() const;
    /// Joins it to the end of the last chunk (without one: puts it at `defaultPose`) and resamples it.
    void PlaceAfter(const TrackChunk* lastChunk, const TrackPose& defaultPose = {});
    void InitPosition(const TrackChunk* lastChunk, const TrackPose& defaultPose = {});
    /// Takes over the profile and colours that the last chunk ends on, so that there is no seam.
    void MatchLastChunkLastWaypoint(const TrackChunk* lastChunk);
    void Init(int interpolationResolution);

    /// Authored, and local to the chunk.
    const TrackWaypoint& FirstWaypoint() const { return waypoints.front(); }
    const TrackWaypoint& LastWaypoint() const { return waypoints.back(); }
    /// Metres along the centre line; known after Init.
    float Length() const { return LastWaypoint().trackDistanceAbsolute; }

    /// False over a gap and over water.
    bool HasFloor() const { return trackMeshGenerator->HasFloor(); }
    /// In a tunnel or in a big cave.
    bool IsCave() const;
    /// Metres of rock under a ridge; withoutWall, all but endless, for any other chunk.
    float CliffHeight(float withoutWall) const;

    Vec3 TransformLocalPositionToGlobal(Vec3 local) const { return rotation * local + position; }
    Quat TransformLocalRotationToGlobal(Quat local) const { return rotation * local; }
    Vec3 TransformGlobalPositionToLocal(Vec3 world) const { return inverseRotation * (world - position); }
    Quat TransformGlobalRotationToLocal(Quat world) const { return inverseRotation * world; }

    /// Tests only the extent along the track: a point far to the side, above or below is inside too.
    bool IsPointInside(Vec3 point) const;
    /// Also answers the floor under the point; an empty hit when it is outside.
    bool IsPointInside(Vec3 point, TrackChunkHitInfo& hitInfo) const;
    /// The floor under the centre line, so many metres into the chunk.
    TrackChunkHitInfo CalculateHitInfo(float distanceAbsolute) const;
    /// The floor under a point; before or past the chunk, the floor at that end.
    TrackChunkHitInfo CalculateHitInfo(Vec3 point) const;

    /// The box is not turned into the chunk's axes, only moved.
    bool IntersectsBounds(const Bounds& worldBox) const;
    /// Level distance to the nearer end of the centre line.
    float GetMinDistanceToPosition(Vec3 point) const;
    /// Level distance to the farthest point of the last cross-section.
    float GetLastWaypointDistanceToPosition(Vec3 point) const;

    /// The item's pose, local to the chunk, and the way back from such a pose.
    TrackPose GetPositionAndRotationFromItemReference(const ItemReference& item) const;
    void GetItemReferenceFromPositionAndRotation(const TrackPose& localPose, ItemReference& item) const;

private:
    ItemReferences extraDecorations;

    std::optional<TrackWaypoint> WaypointAbreastOf(Vec3 localPoint) const;
    TrackChunkHitInfo FillHitInfo(const TrackWaypoint& localWaypoint, Vec3 localPoint) const;
};

}  // namespace vallundo
