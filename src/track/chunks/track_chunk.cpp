/*
 * Takes a piece of track from its stored design to its place on the path, and then answers where
 * points lie on it. A design is cloned, perhaps flipped, and placed behind the chunk before it,
 * which gives it a pose, a matching joint and a fine list of resampled waypoints. Queries turn a
 * world point into the chunk's own axes with the stored inverse rotation, find the resampled
 * waypoint that belongs to it and turn the answer back. They therefore need a chunk that has been
 * placed.
 */
#include "track/chunks/track_chunk.h"

#include <fmt/core.h>

#include "core/math/math_utils.h"
#include "track/chunks/waypoint_modifier.h"
#include "track/segments/item_generators.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

/// Metres from its chunk's origin beyond which a waypoint can only be damage; resampling it would eat the memory.
constexpr float MAX_WAYPOINT_REACH = 100000.0f;

// Height is dropped before measuring: a point 3 m ahead, 4 m across and 50 m up is 5 m away.
float LevelDistance(Vec3 a, Vec3 b) {
    return Length(WithY(a - b, 0.0f));
}

/// Past the end of the stretch by the centre line and by both edges.
bool IsPast(const TrackWaypoint& from, const TrackWaypoint& to, Vec3 point) {
    const auto isPastLine = [point](Vec3 start, Vec3 end) {
        return MathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(start, end, point) > 1.0f;
    };
    // In a bend a point can be past one edge and still abreast of the other, so all three lines
    // must agree before the stretch is given up.
    return isPastLine(from.position, to.position) && isPastLine(from.PositionLeft(), to.PositionLeft()) &&
           isPastLine(from.PositionRight(), to.PositionRight());
}

const char* TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void TrackChunkStartPosition::Serialize(DataSerializer& serializer) {
    serializer.Serialize("position", position);
}

std::string TrackChunkDebugInfo::ToString() const {
    return fmt::format("Segment ID: {} Chunk Number: {} Item Set Number: {} Flipped: {}", segmentId, chunkNumber,
                       itemSetNumber, TrueOrFalse(flipped));
}

std::string TrackChunkDebugInfo::GetUniqueId() const {
    return fmt::format("{}-{}-{}-{}", segmentId, chunkNumber, itemSetNumber, TrueOrFalse(flipped));
}

// The resampled waypoints, the bounds and the inverse rotation are not stored, because placing the
// chunk works them out again.
void TrackChunk::Serialize(DataSerializer& serializer) {
    serializer.Serialize("startPosition", startPosition);
    serializer.Serialize("waypoints", waypoints);
    serializer.Serialize("waypointInterpolatorType", waypointInterpolatorType);
    serializer.Serialize<TrackMeshGeneratorFactory>("trackMeshGenerator", trackMeshGenerator);
    serializer.Serialize<SidewallMeshGeneratorFactory>("sidewallMeshGenerator", sidewallMeshGenerator);
    serializer.Serialize<ExtraSidewallMeshGeneratorFactory>("extraSidewallMeshGenerator", extraSidewallMeshGenerator);
    serializer.Serialize<ItemGeneratorFactory>("itemGenerator", itemGenerator);
    serializer.Serialize<WaypointModifierFactory>("waypointModifier", waypointModifier);
    serializer.Serialize<DefaultDataSerializableFactory<ItemReference>>("items", items);
    serializer.Serialize("trackType", trackType);
    serializer.Serialize("position", position);
    serializer.Serialize("rotation", rotation);
}

std::shared_ptr<TrackChunk> TrackChunk::GetStraightChunk(float length, const TrackChunk* chunkCopyLookFrom) {
    const auto chunk = std::make_shared<TrackChunk>();
    TrackWaypoint waypoint = TrackWaypoint::Standard();
    if (chunkCopyLookFrom != nullptr) {
        const TrackWaypoint& profile = chunkCopyLookFrom->LastWaypoint();
        // Only the shape of the cross-section is taken over, not the place or rotation of that
        // waypoint, so the new piece does not inherit a slope or a bend.
        waypoint.halfWidth = profile.halfWidth;
        waypoint.height = profile.height;
        waypoint.leftSegment = profile.leftSegment;
        waypoint.rightSegment = profile.rightSegment;
        chunk->waypointInterpolatorType = chunkCopyLookFrom->waypointInterpolatorType;
        chunk->trackMeshGenerator = chunkCopyLookFrom->trackMeshGenerator;
        chunk->sidewallMeshGenerator = chunkCopyLookFrom->sidewallMeshGenerator;
    } else {
        chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorDefault>();
        chunk->sidewallMeshGenerator = std::make_shared<SidewallMeshGeneratorWall>();
    }
    chunk->waypoints = {waypoint, waypoint.Transformed(FORWARD * length, NO_ROTATION)};
    return chunk;
}

// Pose, id, segment and debug info are not carried over. The waypoint list is a copy of its own,
// so flipping or matching the clone leaves the template's waypoints alone.
std::shared_ptr<TrackChunk> TrackChunk::CloneConfiguration() const {
    const auto copy = std::make_shared<TrackChunk>();
    copy->startPosition = startPosition;
    copy->waypoints = waypoints;
    copy->waypointInterpolatorType = waypointInterpolatorType;
    copy->trackMeshGenerator = trackMeshGenerator;
    copy->sidewallMeshGenerator = sidewallMeshGenerator;
    copy->extraSidewallMeshGenerator = extraSidewallMeshGenerator;
    copy->itemGenerator = itemGenerator;
    copy->waypointModifier = waypointModifier;
    copy->items = items;
    copy->trackType = trackType;
    copy->bounds = bounds;
    return copy;
}

void TrackChunk::AddItems(const ItemReferences& toAdd) {
    items.insert(items.end(), toAdd.begin(), toAdd.end());
}

void TrackChunk::AddExtraDecoration(std::shared_ptr<ItemReference> decoration) {
    extraDecorations.push_back(std::move(decoration));
}

// Mirrors the authored waypoints only, so it has to come before Init, which resamples them.
void TrackChunk::Flip() {
    startPosition.position.x = -startPosition.position.x;
    for (TrackWaypoint& waypoint : waypoints) {
        waypoint.position.x = -waypoint.position.x;
        waypoint.rotation = MirrorRotation(waypoint.rotation);
        // Swapped and then negated, each segment still points to its own side: x = -2 on the left
        // and 3 on the right become -3 on the left and 2 on the right.
        std::swap(waypoint.leftSegment, waypoint.rightSegment);
        waypoint.leftSegment.x = -waypoint.leftSegment.x;
        waypoint.rightSegment.x = -waypoint.rightSegment.x;
    }
    for (std::shared_ptr<ItemReference>& item : items) {
        // The reference is shared with the template and its other copies, so it is cloned before
        // it is changed.
        item = item->Clone();
        item->Mirror();
    }
}

bool TrackChunk::CanBeInitialized() const {
    const auto isInReach = [](const TrackWaypoint& waypoint) {
        // Qualified because the member Length() hides the free function. A NaN coordinate fails
        // the comparison too, so such a waypoint is refused.
        return vallundo::Length(waypoint.position) < MAX_WAYPOINT_REACH;
    };
    // Both mesh generators too: placing and meshing a chunk runs them, so a chunk stored without one is refused
    // here rather than met as a missing generator half way through its mesh.
    return waypoints.size() > 1 && trackMeshGenerator && sidewallMeshGenerator &&
           std::ranges::all_of(waypoints, isInReach);
}

// The last chunk must have been through Init itself, since its Length is read here. The joint is
// matched before the resampling, so that the fine waypoints already start from the shared profile.
void TrackChunk::PlaceAfter(const TrackChunk* lastChunk, const TrackPose& defaultPose) {
    InitPosition(lastChunk, defaultPose);
    MatchLastChunkLastWaypoint(lastChunk);
    Init(WAYPOINT_INTERPOLATION_RESOLUTION);
}

void TrackChunk::InitPosition(const TrackChunk* lastChunk, const TrackPose& defaultPose) {
    if (lastChunk != nullptr) {
        const TrackWaypoint joint = lastChunk->LastWaypoint().Transformed(lastChunk->position, lastChunk->rotation);
        // A last chunk that starts at 120 m and is 48 m long puts this one at 168 m.
        absoluteDistance = lastChunk->absoluteDistance + lastChunk->Length();
        position = joint.position;
        // Built from the heading alone, so a sideways tilt at the end of the last chunk does not
        // tilt this whole chunk.
        rotation = LookRotation(joint.Forward());
    } else {
        position = defaultPose.position;
        rotation = defaultPose.rotation;
    }
    // Every turn from world to local uses this stored inverse, so code that changes the rotation
    // must renew it.
    inverseRotation = Inverse(rotation);
}

void TrackChunk::MatchLastChunkLastWaypoint(const TrackChunk* lastChunk) {
    if (lastChunk == nullptr || lastChunk->waypoints.empty() || waypoints.empty() ||
        FirstWaypoint().EqualsIgnoringPositionAndRotation(lastChunk->LastWaypoint())) {
        return;
    }
    // Copies the whole waypoint and then puts back this chunk's own place and rotation, as those
    // of the last chunk are local to other axes.
    TrackWaypoint joint = lastChunk->LastWaypoint();
    joint.position = FirstWaypoint().position;
    joint.rotation = FirstWaypoint().rotation;
    waypoints.front() = joint;
}

void TrackChunk::Init(int interpolationResolution) {
    const WaypointInterpolator& interpolator = WaypointInterpolatorFactory::GetInterpolator(waypointInterpolatorType);
    // WaypointAbreastOf pairs the authored waypoints with this list through interpolatedStartAt,
    // so a change to the waypoints calls for another Init.
    interpolatedWaypoints = interpolator.Generate(waypoints, static_cast<float>(interpolationResolution));
    // Starts as a box of no size on the first waypoint; one begun at the origin could reach out to
    // a spot that the track never touches.
    bounds = {interpolatedWaypoints.empty() ? ZERO : interpolatedWaypoints.front().position, ZERO};
    for (const TrackWaypoint& waypoint : interpolatedWaypoints) {
        bounds.Encapsulate(waypoint.position);
    }
}

bool TrackChunk::IsCave() const {
    const bool inBigCave =
        extraSidewallMeshGenerator && extraSidewallMeshGenerator->Type() == ExtraSidewallMeshGeneratorType::BigCave;
    // The sidewall generator is read without a null test, so this is for chunks that
    // CanBeInitialized accepts.
    return inBigCave || sidewallMeshGenerator->Type() == SidewallMeshGeneratorType::Cave;
}

float TrackChunk::CliffHeight(float withoutWall) const {
    // The cast gives null both for a generator of another type and for a missing one, and either
    // way the caller's own value is answered.
    const auto* cliff = dynamic_cast<const SidewallMeshGeneratorWall*>(sidewallMeshGenerator.get());
    return cliff != nullptr ? cliff->sideWallHeight : withoutWall;
}

std::optional<TrackWaypoint> TrackChunk::WaypointAbreastOf(Vec3 localPoint) const {
    // The first authored stretch that the point is not past decides alone; later ones are not
    // tried. A point past all of them lies beyond the chunk.
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        if (IsPast(waypoints[i], waypoints[i + 1], localPoint)) {
            continue;
        }
        float lastT = 0.0f;
        const TrackWaypoint waypoint = WaypointInterpolator::Interpolate(interpolatedWaypoints, localPoint, lastT,
                                                                         waypoints[i].interpolatedStartAt);
        // A chunk reaches one step back under the one before it, so that no point falls between the two.
        const bool isOutside = lastT > 1.0f || (i == 0 && lastT < -1.0f);
        return isOutside ? std::nullopt : std::optional(waypoint);
    }
    return std::nullopt;
}

bool TrackChunk::IsPointInside(Vec3 point) const {
    return WaypointAbreastOf(TransformGlobalPositionToLocal(point)).has_value();
}

bool TrackChunk::IsPointInside(Vec3 point, TrackChunkHitInfo& hitInfo) const {
    const Vec3 localPoint = TransformGlobalPositionToLocal(point);
    const std::optional<TrackWaypoint> waypoint = WaypointAbreastOf(localPoint);
    // Overwritten on a miss as well, so the caller never reads an older hit.
    hitInfo = waypoint ? FillHitInfo(*waypoint, localPoint) : TrackChunkHitInfo();
    return waypoint.has_value();
}

TrackChunkHitInfo TrackChunk::CalculateHitInfo(float distanceAbsolute) const {
    // Metres become a share of the length: 12 m into a chunk of 48 m is 0.25.
    const TrackWaypoint waypoint = WaypointInterpolator::InterpolateFromTrackDistance(
        interpolatedWaypoints, InverseLerp(0.0f, Length(), distanceAbsolute));
    return FillHitInfo(waypoint, waypoint.position);
}

TrackChunkHitInfo TrackChunk::CalculateHitInfo(Vec3 point) const {
    const Vec3 localPoint = TransformGlobalPositionToLocal(point);
    return FillHitInfo(WaypointInterpolator::Interpolate(interpolatedWaypoints, localPoint), localPoint);
}

// Works in the chunk's axes until Transform takes the result into the world. The distance along
// the tangent comes first, because it picks the spot on the cross-section from which the height is
// then measured along the normal; a point below the floor gets a negative height.
TrackChunkHitInfo TrackChunk::FillHitInfo(const TrackWaypoint& localWaypoint, Vec3 localPoint) const {
    TrackChunkHitInfo hit;
    // Throws if no shared pointer owns the chunk, so a chunk on the stack cannot be queried.
    hit.chunk = shared_from_this();
    hit.waypoint = localWaypoint;
    hit.pathTangetDistance = Dot(localPoint - localWaypoint.position, localWaypoint.Tangent());
    localWaypoint.GetTrackPositionAndNormal(hit.pathTangetDistance, hit.hitPoint, hit.hitNormal);
    hit.hitForward = localWaypoint.Forward();
    hit.pathPlaneDistance = Dot(localPoint - hit.hitPoint, localWaypoint.Normal());
    hit.hitDistance = hit.pathPlaneDistance;
    // Counted from the start of the path: 12 m into a chunk that starts at 168 m is 180 m.
    hit.pathDistanceAbsolute = absoluteDistance + localWaypoint.trackDistanceAbsolute;
    hit.Transform(position, rotation);
    return hit;
}

bool TrackChunk::IntersectsBounds(const Bounds& worldBox) const {
    return bounds.Intersects({TransformGlobalPositionToLocal(worldBox.Center), worldBox.Extents});
}

float TrackChunk::GetMinDistanceToPosition(Vec3 point) const {
    const Vec3 local = TransformGlobalPositionToLocal(point);
    return std::min(LevelDistance(local, FirstWaypoint().position), LevelDistance(local, LastWaypoint().position));
}

float TrackChunk::GetLastWaypointDistanceToPosition(Vec3 point) const {
    const Vec3 local = TransformGlobalPositionToLocal(point);
    const TrackWaypoint& last = LastWaypoint();
    return std::max(LevelDistance(local, last.PositionLeft()), LevelDistance(local, last.PositionRight()));
}

TrackPose TrackChunk::GetPositionAndRotationFromItemReference(const ItemReference& item) const {
    const TrackWaypoint waypoint =
        WaypointInterpolator::InterpolateFromTrackDistance(interpolatedWaypoints, item.trackDistance);
    // The offset is added along the chunk's axes and is not turned with the waypoint, whereas the
    // rotation is relative to it. GetItemReferenceFromPositionAndRotation undoes exactly this, so
    // the two must change together.
    return {waypoint.position + item.positionOffset, waypoint.rotation * item.trackRotation};
}

void TrackChunk::GetItemReferenceFromPositionAndRotation(const TrackPose& localPose, ItemReference& item) const {
    const TrackWaypoint waypoint = WaypointInterpolator::Interpolate(interpolatedWaypoints, localPose.position);
    // A share of the chunk's length and not metres, as InterpolateFromTrackDistance expects.
    item.trackDistance = waypoint.trackDistanceNormalized;
    item.positionOffset = localPose.position - waypoint.position;
    item.trackRotation = Inverse(waypoint.rotation) * localPose.rotation;
}

}  // namespace vallundo
