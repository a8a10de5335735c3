/*
 * Draws debug shapes for chunks, docks and item poses, and builds the child objects and the mesh
 * that show one chunk. The components keep little state: the chunk editor holds its chunk, and the
 * chunk-below test stores its answer in Tick for DrawDebugShapes to read later. The item reference
 * test instead works its answer out anew at each draw. DrawTrack is static and writes only through
 * the builder and mesh it is handed, so it needs no component in the scene.
 */
#include "track/editing/chunk_editing_aids.h"

#include <array>

#include "engine/base/log.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/editing/track_outlines.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_material.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/segments/item_reference.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(ArrowEditorBehavior);
REGISTER_COMPONENT(TrackChunkEditorBehavior);
REGISTER_COMPONENT(RedirectSelectionEditorBehavior);
REGISTER_COMPONENT(LevelItemDockBehavior);
REGISTER_COMPONENT(TestChunkBelowBehavior);
REGISTER_COMPONENT(TestItemReference);

namespace {

constexpr Color MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
constexpr float TEST_CHUNK_LENGTH = 100.0f;
constexpr int TEST_CHUNK_RESOLUTION = 8;
constexpr float TEST_MARK_RADIUS = 2.0f;

/// The twelve edges of a box given in the object's own axes.
void DrawLocalBox(const Transform& frame, Vec3 center, Vec3 size, Color color) {
    const Vec3 half = size * 0.5f;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of the index pick the signs of x, y and z: corner 5 (binary 101) lies
        // at +x, -y, +z.
        const Vec3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = frame.TransformPoint(center + sign * half);
    }
    // Corners that differ in one sign bit share an edge.
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Going only from a clear bit to a set one draws each edge once. Corner 0 starts three
            // lines, to 1, 2 and 4, and corner 7 starts none: 8 corners times 3 axes, halved,
            // makes 12.
            if ((i & bit) == 0) {
                DebugDraw::Line(corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i | bit)],
                                color);
            }
        }
    }
}

void AddArrow(std::string_view name, Transform& parent, Vec3 localPosition, Quat localRotation) {
    SceneObject& arrow = CreateObject(name, &parent);
    // The pose is relative to the parent, so waypoint positions in the chunk's frame can be passed
    // in unchanged.
    arrow.GetTransform().SetLocalPose(localPosition, localRotation);
    arrow.AddComponent<ArrowEditorBehavior>();
}

}  // namespace

void ArrowEditorBehavior::DrawDebugShapes() {
    DrawLocalBox(GetTransform(), ZERO, {3.0f, 1.0f, 1.0f}, MAGENTA);
    // The nub is one unit long and centred at FORWARD, so with a unit forward vector it reaches
    // from 0.5 to 1.5 and begins at the bar's front face.
    DrawLocalBox(GetTransform(), FORWARD, {0.5f, 0.5f, 1.0f}, Color::GREEN);
}

void TrackChunkEditorBehavior::InitFromChunk(std::shared_ptr<TrackChunk> newChunk) {
    // The chunk must not be null. Its pose is read before the pointer is moved into the field,
    // after which `newChunk` is empty and only `chunk` may be used.
    GetTransform().SetPose(newChunk->position, newChunk->rotation);
    // The old arrows have to go before new ones are made, or a second call would leave two sets
    // under this object.
    Clear();
    chunk = std::move(newChunk);
    AddArrow("Start Position", GetTransform(), chunk->startPosition.position, NO_ROTATION);
    SceneObject& waypoints = CreateObject("Waypoints", &GetTransform());
    // With no offset or turn of its own, this grouping object leaves the arrows' local poses equal
    // to the waypoints' poses in the chunk.
    waypoints.GetTransform().SetLocalPose(ZERO, NO_ROTATION);
    for (std::size_t i = 0; i < chunk->waypoints.size(); ++i) {
        const TrackWaypoint& waypoint = chunk->waypoints[i];
        AddArrow(fmt::format("Waypoint-{}", i), waypoints.GetTransform(), waypoint.position, waypoint.rotation);
    }
}

void TrackChunkEditorBehavior::Clear() {
    // The loop walks its own copy of the list, so destroying a child cannot upset the iterators.
    // Children added by hand go too, while `chunk` stays set and its outline is still drawn.
    const std::vector<Transform*> children = GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        DestroyImmediate(&(*child)->Object());
    }
}

const TrackMaterialValues* TrackChunkEditorBehavior::DrawTrack(TrackChunk& chunk, const TrackChunk* lastChunk,
                                                               const std::shared_ptr<Mesh>& mesh,
                                                               MeshBuilder& meshBuilder) {
    // This counts the authored waypoints. The points come from the resampled ones, a separate
    // list, so their number is checked again below.
    if (!chunk.trackMeshGenerator || !chunk.sidewallMeshGenerator || chunk.waypoints.size() < 2) {
        return nullptr;
    }
    if (!TrackMaterialFactory::IsAvailable()) {
        Log::Warning("Track preview works only in 'InGame' scenes");
        return nullptr;
    }
    std::vector<TrackPoint> points;
    TrackPointGeneratorDefault().GeneratePoints(chunk.interpolatedWaypoints, points);
    const TrackMaterialValues* material = TrackMaterialFactory::GetMaterial(chunk.trackType);
    // Past this check the list has a front and a back, which the normals below rely on.
    if (points.size() < 2 || material == nullptr) {
        return nullptr;
    }
    // The builder is pointed at the mesh before any generator runs, since all of them add to this
    // one builder through the same job.
    meshBuilder.ReuseMesh(mesh);
    meshBuilder.SetTrackNormalEndpoints(points.front().normal, points.back().normal);
    const ChunkMeshJob job{meshBuilder, points, *material, chunk, lastChunk};
    chunk.trackMeshGenerator->GenerateMesh(job);
    chunk.sidewallMeshGenerator->GenerateMesh(job);
    // A generator of type None counts as no extra sidewall, just like a null one.
    const bool hasExtraSidewall = chunk.extraSidewallMeshGenerator &&
                                  chunk.extraSidewallMeshGenerator->Type() != ExtraSidewallMeshGeneratorType::None;
    if (hasExtraSidewall) {
        chunk.extraSidewallMeshGenerator->GenerateMesh(job);
    }
    if (meshBuilder.IsEmpty()) {
        // The builder belongs to the caller and may serve again, so it is cleared before leaving
        // without a mesh.
        meshBuilder.Clear();
        return nullptr;
    }
    // The shading welds the floor's seams to the sidewall's; the extra sidewall's rows would pair them wrongly.
    meshBuilder.GetMesh(!hasExtraSidewall);
    return material;
}

void TrackChunkEditorBehavior::DrawDebugShapes() {
    if (chunk) {
        DrawChunkOutline(*chunk);
    }
}

void LevelItemDockBehavior::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("offset", offset);
    fields.Add("dock", dock);
}

void LevelItemDockBehavior::DrawDebugShapes() {
    DebugDraw::Box({GetTransform().Position(), ONE * 0.5f}, Color::RED);
}

void LevelItemDockBehavior::DockTo(Transform& itemTransform, const TrackChunk& chunk) const {
    Vec3 position = itemTransform.Position();
    // A chunk that has not been resampled has no floor to find.
    if (!chunk.interpolatedWaypoints.empty()) {
        // The chunk is probed from the dock's position, not the item's, so the dock marks the spot
        // of the item that is to touch the surface.
        const TrackChunkHitInfo hit = chunk.CalculateHitInfo(GetTransform().Position());
        if (dock == DockType::Track) {
            position = DockToTrack(position, hit);
        } else if (dock == DockType::Ceil) {
            position = DockToCeil(position, hit);
        }
    }
    // The offset is turned by the item's rotation but not scaled. It is added even when `dock` is
    // None or the chunk has no resampled waypoints.
    itemTransform.SetPosition(position + itemTransform.Rotation() * offset);
}

Vec3 LevelItemDockBehavior::DockToTrack(Vec3 itemPosition, const TrackChunkHitInfo& hit) const {
    // The item is shifted by the gap between dock and floor. With the dock at height 5, the floor
    // at 3 and the item at 6, the shift is -2 and the item ends at 4, so its distance from the
    // dock's old place is kept.
    return itemPosition + (hit.hitPoint - GetTransform().Position());
}

Vec3 LevelItemDockBehavior::DockToCeil(Vec3 itemPosition, const TrackChunkHitInfo& hit) const {
    // The same shift as for the floor, but the target point is worked out from the hit's waypoint
    // rather than taken from the hit point.
    return itemPosition + (hit.waypoint.GetCeilPosition(hit.pathTangetDistance) - GetTransform().Position());
}

void TestChunkBelowBehavior::Tick() {
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    const Transform& place = GetTransform();
    // Down is the object's own down, so tilting the object tilts the search. Without a path a
    // default hit stands in; the code after the check uses `path` freely because such a hit
    // carries no chunk.
    hitInfo = path != nullptr
                  ? path->GetChunkBelowInfoWithoutPlatforms(place.Position(), -place.Up(), place.Forward(), 1.0f)
                  : TrackChunkHitInfo();
    // A miss wipes the earlier answer, so the fields do not go on naming a chunk that has been
    // left behind.
    if (!hitInfo.chunk) {
        chunkBelowBehavior = nullptr;
        chunkBelowId = -1;
        hitPosition = ZERO;
        return;
    }
    chunkBelowBehavior = path->GetChunkBehavior(hitInfo.chunk.get());
    chunkBelowId = hitInfo.chunk->id;
    hitPosition = hitInfo.hitPoint;
}

void TestChunkBelowBehavior::DrawDebugShapes() {
    const Transform& place = GetTransform();
    const Vec3 position = place.Position();
    // The blue marks follow the object's present pose, while the red ones show what the last Tick
    // stored.
    DebugDraw::Line(position, position - place.Up() * 4.0f, Color::BLUE);
    DebugDraw::Sphere(position, 0.5f, Color::BLUE);
    DebugDraw::Sphere(position - place.Up(), 0.2f, Color::BLUE);
    if (hitInfo.chunk) {
        DebugDraw::Sphere(hitInfo.hitPoint, 0.2f, Color::RED);
        DebugDraw::Sphere(hitPosition, 0.2f, Color::RED);
        DebugDraw::Line(hitInfo.hitPoint, hitPosition, Color::RED);
    }
}

std::shared_ptr<TrackChunk> TestItemReference::GetTrackChunk() {
    const std::shared_ptr<TrackChunk> chunk = TrackChunk::GetStraightChunk(TEST_CHUNK_LENGTH, nullptr);
    // The interpolator is chosen before Init, because Init does the resampling.
    chunk->waypointInterpolatorType = WaypointInterpolatorType::CubicHermitSpline;
    chunk->InitPosition(nullptr, {ZERO, NO_ROTATION});
    chunk->Init(TEST_CHUNK_RESOLUTION);
    return chunk;
}

Vec3 TestItemReference::RoundTripPosition() const {
    const std::shared_ptr<TrackChunk> chunk = GetTrackChunk();
    const Transform& place = GetTransform();
    // The pose goes from world to chunk, to item reference, back to chunk and back to world. The
    // test chunk sits unturned at the origin, so a gap between the two places comes from the item
    // reference step. The rotation goes in as well, but only the position is compared.
    const TrackPose local{chunk->TransformGlobalPositionToLocal(place.Position()),
                          chunk->TransformGlobalRotationToLocal(place.Rotation())};
    ItemReference reference;
    chunk->GetItemReferenceFromPositionAndRotation(local, reference);
    return chunk->TransformLocalPositionToGlobal(chunk->GetPositionAndRotationFromItemReference(reference).position);
}

void TestItemReference::DrawDebugShapes() {
    DebugDraw::Sphere(GetTransform().Position(), TEST_MARK_RADIUS, Color::GREEN);
    DebugDraw::Sphere(RoundTripPosition(), TEST_MARK_RADIUS, Color::RED);
}

}  // namespace vallundo
