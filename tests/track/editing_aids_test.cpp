/*
 * Checks the helpers that show chunks, segments and items in the scene for editing. Docks move an
 * item to the floor or ceiling of a chunk, the chunk editor builds arrows and preview meshes,
 * segment holders decode their stored text, and an outline is drawn as debug lines. Several tests
 * take their chunk from `TestItemReference::GetTrackChunk`, which is already resampled, unlike one
 * fresh from `GetStraightChunk`. Materials, logged warnings and debug lines are reached through
 * static calls, so the order of steps inside a test matters.
 */
#include "core/text/string_util.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/editing/chunk_editing_aids.h"
#include "track/editing/segment_editor.h"
#include "track/editing/track_outlines.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_material.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/meshes/track_point.h"
#include "track/segments/segment.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

class EditingAidsTest : public EngineTest {};

TEST_F(EditingAidsTest, ADockMovesItsItemOntoTheFloorOrUnderTheCeilingThenByItsOffset) {
    const std::shared_ptr<TrackChunk> chunk = TestItemReference::GetTrackChunk();
    // The test chunk's floor lies 2 m below its centre line in the middle and its ceiling 17 m above it.
    struct Case {
        LevelItemDockBehavior::DockType dock;
        Vec3 expected;
    };
    // The item moves by the distance from the dock's own place to the surface, plus the offset.
    // With the dock at height 5, the floor at -2 and the item at 10, that gives 10 + (-2 - 5) + 1
    // = 4. For the ceiling it is 10 + (17 - 5) + 1 = 23, and without a surface the offset alone
    // gives 11. X and Z stay as they were.
    const Case cases[] = {
        {LevelItemDockBehavior::DockType::Track, {10.0f, 4.0f, 10.0f}},
        {LevelItemDockBehavior::DockType::Ceil, {10.0f, 23.0f, 10.0f}},
        {LevelItemDockBehavior::DockType::None, {10.0f, 11.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        auto& dock = CreateObject("Dock").AddComponent<LevelItemDockBehavior>();
        // The dock stands apart from the item, at another X and Z, so a mix-up of the two
        // positions would show in the result.
        dock.GetTransform().SetPosition({3.0f, 5.0f, 50.0f});
        dock.dock = c.dock;
        dock.offset = {0.0f, 1.0f, 0.0f};
        Transform& item = CreateObject("Item").GetTransform();
        item.SetPose({10.0f, 10.0f, 10.0f}, NO_ROTATION);
        dock.DockTo(item, *chunk);
        EXPECT_LT(Distance(item.Position(), c.expected), 0.001f) << static_cast<int>(c.dock);
    }

    // A chunk not yet resampled has nothing to dock to.
    auto& dock = CreateObject("Dock").AddComponent<LevelItemDockBehavior>();
    dock.offset = {0.0f, 1.0f, 0.0f};
    Transform& item = CreateObject("Item").GetTransform();
    // The item, left at the origin, moves by the offset and nothing else.
    dock.DockTo(item, *TrackChunk::GetStraightChunk(100.0f, nullptr));
    EXPECT_EQ(item.Position(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(EditingAidsTest, APoseTurnedIntoAnItemReferenceAndBackLandsWhereItWas) {
    auto& probe = CreateObject("Probe").AddComponent<TestItemReference>();
    // One place is the origin, one lies to the right and above it, one to the left and below. A
    // sign lost on the way there or back would show in the last two. The rotation is set but only
    // the position is compared.
    for (const Vec3& place : {Vec3(0.0f, 0.0f, 0.0f), Vec3(6.0f, 1.5f, 37.0f), Vec3(-12.0f, -1.0f, 99.0f)}) {
        probe.GetTransform().SetPose(place, AngleAxis(30.0f, UP));
        EXPECT_LT(Distance(probe.RoundTripPosition(), place), 0.001f) << place.x << " " << place.y << " " << place.z;
    }
}

TEST_F(EditingAidsTest, AChunkLaidOutAgainReplacesItsArrows) {
    auto& editor = CreateObject("Chunk").AddComponent<TrackChunkEditorBehavior>();
    const std::shared_ptr<TrackChunk> chunk = TestItemReference::GetTrackChunk();
    // The second pass is the real check: if the old arrows stayed, the root would have four
    // children instead of two.
    for (int layout = 0; layout < 2; ++layout) {
        editor.InitFromChunk(chunk);
        const Transform& root = editor.GetTransform();
        ASSERT_EQ(root.Children().size(), 2u);
        EXPECT_NE(root.Find("Start Position")->Object().GetComponent<ArrowEditorBehavior>(), nullptr);
        // The names count from 0, so `Waypoint-1` is the second waypoint.
        const Transform* second = root.Find("Waypoints/Waypoint-1");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->LocalPosition(), chunk->waypoints[1].position);
        EXPECT_EQ(root.Find("Waypoints")->Children().size(), chunk->waypoints.size());
    }
}

// The preview lays all of a chunk's meshes into one, with the chunk's material; without the scene's materials it
// only warns.
TEST_F(EditingAidsTest, APreviewOfAChunkHoldsItsFloorItsSidewallAndItsExtraSidewall) {
    const auto mesh = std::make_shared<Mesh>();
    MeshBuilder builder;
    const std::shared_ptr<TrackChunk> chunk = TestItemReference::GetTrackChunk();
    // This call has to come before the scene gets its materials, since the material table is not
    // emptied again once it is filled.
    EXPECT_EQ(TrackChunkEditorBehavior::DrawTrack(*chunk, nullptr, mesh, builder), nullptr);
    EXPECT_EQ(LoggedWarnings(), "Track preview works only in 'InGame' scenes\n");
    EXPECT_EQ(mesh->VertexCount(), 0);

    Spawn(R"({"components": {"TrackMaterialFactory": {}}, "children": [{"components": {"TrackMaterial": {}}}]})");
    const int rows = static_cast<int>(chunk->interpolatedWaypoints.size());
    // `rows` is the chunk's number of resampled points. A mesh needs at least two rows to have any
    // surface between them.
    ASSERT_GE(rows, 2);
    const TrackMaterialValues* material = TrackChunkEditorBehavior::DrawTrack(*chunk, nullptr, mesh, builder);
    EXPECT_EQ(material, TrackMaterialFactory::GetMaterial(TrackMaterialType::Snow));
    // Floor and cliff both lay four vertices per row.
    EXPECT_EQ(mesh->VertexCount(), rows * 4 * 2) << "a floor and a cliff face on each side";

    chunk->extraSidewallMeshGenerator = std::make_shared<ExtraSidewallMeshGeneratorBigCave>();
    EXPECT_NE(TrackChunkEditorBehavior::DrawTrack(*chunk, nullptr, mesh, builder), nullptr);
    // Rounded so that the last row is not counted twice: 9 rows give 11 / 4 + 1 = 3 (0, 4 and 8),
    // 10 rows give 12 / 4 + 1 = 4 (0, 4, 8 and 9).
    const int hallRows = (rows + 2) / 4 + 1;  // every fourth row before the last, and the last
    EXPECT_EQ(mesh->VertexCount(), rows * 4 * 2 + hallRows * 5) << "the hall in the same mesh";

    // Nothing to lay: the mesh is left empty and there is nothing to draw.
    chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorEmpty>();
    // The mesh still holds the earlier preview at this point, so a count of 0 also shows that
    // `DrawTrack` clears it before laying anything. A null sidewall generator is accepted as well.
    chunk->sidewallMeshGenerator = std::make_shared<SidewallMeshGeneratorEmpty>();
    chunk->extraSidewallMeshGenerator = nullptr;
    EXPECT_EQ(TrackChunkEditorBehavior::DrawTrack(*chunk, nullptr, mesh, builder), nullptr);
    EXPECT_EQ(mesh->VertexCount(), 0);
    chunk->sidewallMeshGenerator = nullptr;
    EXPECT_EQ(TrackChunkEditorBehavior::DrawTrack(*chunk, nullptr, mesh, builder), nullptr);
    EXPECT_EQ(LoggedWarnings(), "Track preview works only in 'InGame' scenes\n") << "warned only once";
}

TEST_F(EditingAidsTest, ASegmentHeldInASceneIsDecodedOnceForEveryHolderOfItsName) {
    SegmentSequence original;
    original.chunks = {TrackChunk::GetStraightChunk(40.0f, nullptr), TrackChunk::GetStraightChunk(60.0f, nullptr)};
    original.flippable = true;
    // Serialized as the base type `SegmentFactory`, so the concrete type has to travel with the
    // data; the cast to `SegmentSequence` below depends on it.
    const std::string encoded = StringUtil::EncodeTo64(DataSerializer::Serialize<SegmentFactory>(original));

    const auto made = [&encoded](std::string_view text) -> SegmentGeneratorEditorBehavior& {
        SceneObject& holder = CreateObject("Canyon");
        // The callback fills in `encodedData` while the component is being added, so the generator
        // is already decoded when `AddComponent` returns. All holders made here share the name
        // 'Canyon'.
        return holder.AddComponent<SegmentGeneratorEditorBehavior>(
            [text](SegmentGeneratorEditorBehavior& behavior) { behavior.encodedData = text; });
    };
    SegmentGeneratorEditorBehavior& first = made(encoded);
    // A borrowed pointer into the first holder's generator, read only before that holder gives it
    // up at the end of the test.
    const auto* sequence = dynamic_cast<const SegmentSequence*>(first.segmentGenerator.get());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->chunks.size(), 2u);
    EXPECT_TRUE(sequence->flippable);

    SegmentSerializationCache::InitSegmentGeneratorEditor(first);
    SegmentGeneratorEditorBehavior& twin = made(encoded);
    SegmentSerializationCache::InitSegmentGeneratorEditor(twin);
    // Compares pointers, not contents: both holders must share one decoded generator.
    EXPECT_EQ(twin.segmentGenerator, first.segmentGenerator);

    // Empty text means no generator, even under a name that has been decoded before.
    EXPECT_EQ(made("").segmentGenerator, nullptr);
    first.encodedData.clear();
    // Changing the text is followed by `UpdateData`, which brings the generator into line with it.
    first.UpdateData();
    EXPECT_EQ(first.segmentGenerator, nullptr);
}

TEST_F(EditingAidsTest, ATrackPointIsOutlinedEdgeToEdgeWhereTheChunkStands) {
    // Developer mode is a global switch, so it is turned off again at the end.
    Application::SetDeveloper(true);
    SceneObject& chunk = CreateObject("Chunk");
    chunk.GetTransform().SetPosition({100, 0, 0});
    TrackPoint point;
    point.left = {-4, 0, 0};
    point.leftSegment = {-3, 0, 0};
    point.rightSegment = {3, 0, 0};
    point.right = {4, 0, 0};
    // Lines left from earlier would be counted too, so the list is emptied first.
    DebugDraw::Clear();
    DrawTrackPointsOutline(std::span<const TrackPoint>(&point, 1), chunk.GetTransform());
    const std::span<const DebugDraw::Segment> lines = DebugDraw::Segments();
    // Four points across the track make three lines: edge to inner point, between the inner points
    // in red, inner point to edge. The chunk stands at X 100, which turns -4 and 4 into 96 and
    // 104.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().From, Vec3(96, 0, 0));
    EXPECT_EQ(lines.back().To, Vec3(104, 0, 0));
    EXPECT_EQ(lines[1].Tint, ToColor32(Color::RED));
    DebugDraw::Clear();
    Application::SetDeveloper(false);
}

}  // namespace
}  // namespace vallundo
