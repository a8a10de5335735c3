/*
 * Keeps a queue of live chunks and turns world positions into places on the track. Chunks come
 * from the generator at the back, usually leave at the front, and go to the pool when dropped; a
 * second list keeps the lengths of dropped chunks too, so distances from the start stay valid.
 * Floor queries run in stages: the waypoint profile picks the chunk, raycasts refine its floor,
 * then a nearer platform may replace it. The lookups rest on GetChunkIndex and BehaviorAt, which
 * turn a miss into -1 and null.
 */
#include "track/track_path.h"

#include <numeric>

#include "engine/base/allocations.h"
#include "engine/physics/physics.h"
#include "run/layer_constants.h"
#include "track/avatar_confinement.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/chunks/track_chunk_behavior_pool.h"
#include "track/generators/track_generator.h"

namespace vallundo {
namespace {

constexpr float UNKNOWN_DISTANCE = 9999.9f;

constexpr float SURFACE_RAY_LENGTH = 3.0f;
constexpr float MAX_SURFACE_ANGLE = 63.0f;
constexpr float SURFACE_LIFT = 0.02f;  ///< Keeps the mean of three points from sinking into a crest.

constexpr float SPHERE_CAST_RADIUS = 0.5f;
constexpr float PLATFORM_SEARCH_DEPTH = 100.0f;
constexpr float MAX_FLOOR_ANGLE = 75.0f;

ChunkPtr ChunkOf(const TrackChunkBehavior* behavior) {
    return behavior != nullptr ? behavior->Chunk() : nullptr;
}

// Casts from the body, not the foot, so a floor that the foot has already sunk into is still
// found. The slope is measured against world up, whatever the cast direction; a surface of 63
// degrees or more counts as no hit.
std::optional<RaycastHit> FindSurface(Vec3 from, Vec3 down) {
    const auto hit = Physics::Raycast({from, down}, SURFACE_RAY_LENGTH, LayerConstants::LAYER_CHUNK_MASK);
    return hit && Angle(hit->Normal, UP) < MAX_SURFACE_ANGLE ? hit : std::nullopt;
}

/// Replaces the floor of the waypoints' profile by the real surface.
void SmoothTrackHitInfo(TrackChunkHitInfo& hit, Vec3 position, Vec3 down, Vec3 forward, float radius) {
    // Without a surface under the middle, the hit keeps the values of the waypoint profile
    // untouched.
    const std::optional<RaycastHit> middle = FindSurface(position, down);
    if (!middle) {
        return;
    }
    const std::optional<RaycastHit> ahead = FindSurface(position + forward, down);
    const std::optional<RaycastHit> behind = FindSurface(position - forward, down);
    hit.hitNormal = middle->Normal;
    hit.hitPoint = middle->Point;
    // Both neighbours are needed: at an edge where one ray misses, the middle point and normal
    // stand alone, without averaging or lift.
    if (ahead && behind) {
        hit.hitNormal = (middle->Normal + ahead->Normal + behind->Normal) / 3.0f;
        // Summed as offsets, which keep their precision far from the origin.
        hit.hitPoint += ((ahead->Point - middle->Point) + (behind->Point - middle->Point)) / 3.0f;
        hit.hitPoint += hit.hitNormal * SURFACE_LIFT;
    }
    // Signed height of the foot over the floor, negative when it has sunk in. On a flat floor at
    // height 0, the lift puts the point at 0.02; a position at 1.2 with radius 1 then gives 0.18.
    hit.pathPlaneDistance = Dot(position - hit.hitPoint + down * radius, hit.hitNormal);
    hit.hitDistance = hit.pathPlaneDistance;
    hit.hitForward = Normalized(ProjectOnPlane(hit.hitForward, hit.hitNormal));
}

/// Takes a platform for the floor when the feet are nearer to it than to the track.
void CheckPlatformCollision(TrackChunkHitInfo& hit, Vec3 position, Vec3 down, float radius) {
    // The radius is added to the length because the cast starts at the body, while the search
    // depth is meant from the feet.
    const std::optional<RaycastHit> platform = Physics::SphereCast(
        {position, down}, SPHERE_CAST_RADIUS, radius + PLATFORM_SEARCH_DEPTH, MaskOf(LayerConstants::LAYER_PLATFORM));
    if (!platform || Angle(platform->Normal, UP) >= MAX_FLOOR_ANGLE) {
        return;
    }
    const float height = Dot(position - platform->Point + down * radius, platform->Normal);
    // Magnitudes are compared, since the foot may be under either surface. A foot 0.2 below a
    // platform and 3 above the track takes the platform; a tie stays with the track.
    if (std::abs(height) >= std::abs(hit.pathPlaneDistance)) {
        return;
    }
    hit.hitPlatform = true;
    hit.hitNormal = platform->Normal;
    hit.hitPoint = platform->Point;
    // The heading is flattened first, so the track's own slope does not leak into the direction
    // along the platform.
    hit.hitForward = Normalized(ProjectOnPlane(Normalized(WithY(hit.hitForward, 0.0f)), platform->Normal));
    // Only hitDistance changes to the platform; pathPlaneDistance still tells the height over the
    // track.
    hit.hitDistance = height;
}

}  // namespace

TrackPath::TrackPath(TrackGenerator& pathGenerator, const TrackPose& firstPose)
    : generator(&pathGenerator), defaultPose(firstPose) {
    createdSegmentsLength.reserve(INITIAL_SEGMENTS_CAPACITY);
}

TrackGenerator& TrackPath::Generator() const {
    return *generator;
}

void TrackPath::AddChunk() {
    AddChunk(generator->GetNextChunk(GetLastChunk().get(), defaultPose));
}

void TrackPath::AddStraightChunk(float length) {
    AddChunk(generator->GetStraightChunk(length, GetLastChunk().get(), defaultPose));
}

// The chunk joins the path before the generator adds its items, so it is already the last live
// chunk at that point.
void TrackPath::AddChunk(TrackChunkBehavior* behavior) {
    if (behavior != nullptr) {
        NoteStreaming();
        Append(*behavior);
        generator->AddItemsChunk(*behavior);
    }
}

// The one place where both lists grow. Removal shortens only chunksAlive, so the indices drift
// apart: once the 3 oldest chunks are dropped, live index 0 is chunk number 3 in
// createdSegmentsLength.
void TrackPath::Append(TrackChunkBehavior& behavior) {
    createdSegmentsLength.push_back(behavior.Chunk()->Length());
    chunksAlive.emplace_back(&behavior);
}

// Forgetting the lengths restarts chunk numbers and distances at zero. Taking the newest first
// spares the list from shifting its remaining entries.
void TrackPath::RemoveAllChunks() {
    createdSegmentsLength.clear();
    while (TrackChunkBehavior* newest = GetLastChunkBehavior()) {
        RemoveChunkBehavior(*newest);
    }
}

void TrackPath::RemoveChunkBehavior(TrackChunkBehavior& behavior) {
    const auto live =
        std::ranges::find(chunksAlive, &behavior, [](const Ref<TrackChunkBehavior>& alive) { return alive.Get(); });
    // A behaviour that is not on this path is left alone, so a repeated call cannot hand it to the
    // pool twice.
    if (live == chunksAlive.end()) {
        return;
    }
    NoteStreaming();
    chunksAlive.erase(live);
    TrackChunkBehaviorPool::Instance()->ReturnInstance(behavior);
}

void TrackPath::RemoveChunk(const TrackChunk* chunk) {
    if (TrackChunkBehavior* behavior = GetChunkBehavior(chunk)) {
        RemoveChunkBehavior(*behavior);
    }
}

// Relies on ascending ids and stops at the first one that stays: with ids 4, 5, 6 and 7, a limit
// of 6 drops 4 and 5. The front is read anew each round because removal shifts the list.
void TrackPath::RemoveChunksWithIdBelow(int id) {
    while (!chunksAlive.empty() && chunksAlive.front()->Chunk()->id < id) {
        RemoveChunkBehavior(*chunksAlive.front());
    }
}

// Uses Append rather than AddChunk, so no items are added a second time, and clears the list
// without returning anything to the pool. Lengths of chunks dropped earlier do not move along, so
// an empty receiver counts its distances from the oldest live chunk.
void TrackPath::MigrateChunksTo(TrackPath& other) {
    for (TrackChunkBehavior* behavior : chunksAlive) {
        other.Append(*behavior);
    }
    chunksAlive.clear();
    createdSegmentsLength.clear();
}

// The budget is shared by all chunks. With a budget of 2 and one step left in the oldest chunk,
// the next chunk gets the other step.
void TrackPath::CreateItemsInQueue(int budget) {
    for (TrackChunkBehavior* behavior : chunksAlive) {
        while (budget > 0 && behavior->CreateItemsInQueue()) {
            NoteStreaming();
            --budget;
        }
    }
}

// Callers lean on this range check: -1 from a failed search or an empty path, and the index just
// past the end, all become null.
TrackChunkBehavior* TrackPath::BehaviorAt(int index) const {
    return index >= 0 && index < ChunksAliveCount() ? chunksAlive[index].Get() : nullptr;
}

ChunkPtr TrackPath::GetFirstChunk() const {
    return ChunkOf(BehaviorAt(0));
}

ChunkPtr TrackPath::GetLastChunk() const {
    return ChunkOf(GetLastChunkBehavior());
}

ChunkPtr TrackPath::GetNextChunk(const TrackChunk* chunk) const {
    return ChunkOf(GetNextChunkBehavior(chunk));
}

TrackChunkBehavior* TrackPath::GetLastChunkBehavior() const {
    return BehaviorAt(ChunksAliveCount() - 1);
}

TrackChunkBehavior* TrackPath::GetNextChunkBehavior(const TrackChunk* chunk) const {
    const int index = GetChunkIndex(chunk);
    // Without this test, a chunk that was not found would give -1 + 1 = 0 and so answer the oldest
    // chunk.
    return index >= 0 ? BehaviorAt(index + 1) : nullptr;
}

TrackChunkBehavior* TrackPath::GetChunkBehavior(const TrackChunk* chunk) const {
    return BehaviorAt(GetChunkIndex(chunk));
}

TrackChunkBehavior* TrackPath::GetChunkBehavior(int id) const {
    const auto found = std::ranges::find(chunksAlive, id, [](const auto& live) { return live->Chunk()->id; });
    return found != chunksAlive.end() ? found->Get() : nullptr;
}

TrackChunkBehavior* TrackPath::GetFirstChunkBehaviorBelongToSegment(const Segment* segment) const {
    const auto segmentOf = [](const auto& live) { return live->Chunk()->segment.get(); };
    const auto found = std::ranges::find(chunksAlive, segment, segmentOf);
    return found != chunksAlive.end() ? found->Get() : nullptr;
}

// Searches from the newest end; running off the front leaves -1, the answer for not found.
int TrackPath::GetChunkIndex(const TrackChunk* chunk) const {
    int index = ChunksAliveCount() - 1;
    while (index >= 0 && chunksAlive[index]->Chunk().get() != chunk) {
        --index;
    }
    return index;
}

// The number counts chunks ever added and is no index into chunksAlive. With lengths 100, 40 and
// 60, chunk 2 at fraction 0.5 gives 140 + 30 = 170.
float TrackPath::GetTrackDistanceUpToChunk(int chunkNumber, float fraction) const {
    if (chunkNumber < 0 || chunkNumber >= Count(createdSegmentsLength)) {
        return -1.0f;
    }
    const auto length = createdSegmentsLength.begin() + chunkNumber;
    return std::accumulate(createdSegmentsLength.begin(), length, 0.0f) + *length * fraction;
}

bool TrackPath::HasItem(std::string_view itemId) const {
    return std::ranges::any_of(chunksAlive, [itemId](const auto& live) { return live->HasItem(itemId); });
}

bool TrackPath::HasItemType(ItemType itemType) const {
    return std::ranges::any_of(chunksAlive, [itemType](const auto& live) { return live->HasItemType(itemType); });
}

TrackChunkHitInfo TrackPath::GetChunkAheadInfo(const TrackChunk* from, float distanceInto, float distance) const {
    float into = distanceInto + distance;
    int index = GetChunkIndex(from);
    for (const TrackChunk* chunk = from; chunk != nullptr; chunk = ChunkOf(BehaviorAt(++index)).get()) {
        // What exceeds a chunk carries over to the next: 30 m into a 50 m chunk plus 40 m is 70,
        // thus 20 m into the following one. Exactly 50 still belongs to the first.
        if (into <= chunk->Length()) {
            return chunk->CalculateHitInfo(into);
        }
        into -= chunk->Length();
    }
    return {};
}

TrackChunkHitInfo TrackPath::GetChunkBehindInfo(const TrackChunk* from, float distanceInto, float distance) const {
    float into = distanceInto - distance;
    int index = GetChunkIndex(from);
    const TrackChunk* chunk = from;
    // A negative remainder borrows the length of the chunk before: 10 m in, less 25 m, is -15,
    // which in a previous chunk of 40 m becomes 25.
    while (chunk != nullptr && into < 0.0f) {
        chunk = ChunkOf(BehaviorAt(--index)).get();
        into += chunk != nullptr ? chunk->Length() : 0.0f;
    }
    return chunk != nullptr ? chunk->CalculateHitInfo(into) : TrackChunkHitInfo();
}

float TrackPath::GetLastChunkDistanceToPlayer(Vec3 playerPosition) const {
    return chunksAlive.empty() ? 0.0f : GetLastChunk()->GetMinDistanceToPosition(playerPosition);
}

float TrackPath::GetLastChunkTrackDistanceToPlayer(const TrackChunkHitInfo& belowPlayer) const {
    if (!belowPlayer.chunk) {
        return UNKNOWN_DISTANCE;
    }
    // The rest of the rider's own chunk, then the full length of each later one: at 20 m into a 50
    // m chunk with one of 40 m after it, 30 + 40 = 70.
    float distance = belowPlayer.chunk->Length() - belowPlayer.waypoint.trackDistanceAbsolute;
    for (int index = GetChunkIndex(belowPlayer.chunk.get()) + 1; index < ChunksAliveCount(); ++index) {
        distance += chunksAlive[index]->Chunk()->Length();
    }
    return distance;
}

TrackChunkHitInfo TrackPath::GetChunkBelowInfo(Vec3 position, Vec3 down, Vec3 forward, float radius) const {
    TrackChunkHitInfo hit = GetChunkBelowInfoWithoutPlatforms(position, down, forward, radius);
    // Platforms count only over a chunk; with none below, the hit stays empty even if a platform
    // is there.
    if (hit.chunk) {
        CheckPlatformCollision(hit, position, down, radius);
    }
    return hit;
}

TrackChunkHitInfo TrackPath::GetChunkBelowInfoWithoutPlatforms(Vec3 position, Vec3 down, Vec3 forward,
                                                               float radius) const {
    const Vec3 foot = position + down * radius;
    TrackChunkHitInfo best;
    float bestDistance = UNLIMITED;
    for (const TrackChunkBehavior* behavior : chunksAlive) {
        TrackChunkHitInfo hit;
        // Several chunks may contain the foot point, for instance where the track crosses over
        // itself, so the one with the nearest waypoint position wins.
        if (behavior->Chunk()->IsPointInside(foot, hit) &&
            DistanceSquared(hit.waypoint.position, foot) < bestDistance) {
            bestDistance = DistanceSquared(hit.waypoint.position, foot);
            best = hit;
        }
    }
    // Only the winner is refined, which keeps the raycasts to three at most per query, however
    // many chunks are live.
    if (best.chunk) {
        SmoothTrackHitInfo(best, position, down, forward, radius);
    }
    return best;
}

TrackChunkHitInfo TrackPath::GetChunkBelowInfo(const TrackChunk& chunk, Vec3 position, Vec3 down, Vec3 forward,
                                               float radius) {
    TrackChunkHitInfo hit = GetChunkBelowInfoWithoutPlatforms(chunk, position, down, forward, radius);
    CheckPlatformCollision(hit, position, down, radius);
    return hit;
}

TrackChunkHitInfo TrackPath::GetChunkBelowInfoWithoutPlatforms(const TrackChunk& chunk, Vec3 position, Vec3 down,
                                                               Vec3 forward, float radius) {
    TrackChunkHitInfo hit = chunk.CalculateHitInfo(position + down * radius);
    SmoothTrackHitInfo(hit, position, down, forward, radius);
    return hit;
}

// Judges by the waypoint profile alone, without raycasts or platforms. A `from` that is not on the
// path gives index -1, so the search then starts at the oldest chunk.
TrackChunkHitInfo TrackPath::GetChunkAheadAndBelowInfo(const TrackChunk* from, Vec3 position, Vec3 down, float radius,
                                                       float maxTangentDistance, float maxTrackDistance) const {
    TrackChunkHitInfo best;
    float tangentLimit = maxTangentDistance;
    for (int index = GetChunkIndex(from) + 1; index < ChunksAliveCount(); ++index) {
        const TrackChunk& chunk = *chunksAlive[index]->Chunk();
        TrackChunkHitInfo hit;
        if (!chunk.IsPointInside(position + down * radius, hit)) {
            continue;
        }
        const bool isInReach = hit.pathPlaneDistance > -chunk.CliffHeight(UNKNOWN_DISTANCE) &&
                               std::abs(hit.pathPlaneDistance) < maxTrackDistance;
        // The limit tightens with each match and the distance is signed: with a limit of 5,
        // distances of 3, 4 and -1 accept 3, refuse 4 and end with -1.
        if (isInReach && hit.pathTangetDistance < tangentLimit) {
            tangentLimit = hit.pathTangetDistance;
            best = hit;
        }
    }
    return best;
}

TrackChunkHitInfo TrackPath::CheckTrackCollisionAvatar(Vec3& position, Quat& rotation, CollisionFlags& collisionFlags,
                                                       Vec3 down, Vec3 forward, bool snapToTrack) const {
    AvatarConfinement confinement(position, rotation, down, forward);
    const TrackChunkHitInfo hit = confinement.Apply(*this, snapToTrack);
    if (confinement.HitHeadOn()) {
        // Added to the flags, so those the caller has already gathered survive.
        collisionFlags |= COLLIDED_SIDES;
    }
    return hit;
}

}  // namespace vallundo
