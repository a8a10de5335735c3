/*
 * Checks the builder that joins rows of points into a mesh, and the generators that make track
 * points from waypoints. A surface is begun with a `Start` call, which lays the first row, and
 * goes on with `Add` calls, which connect a row to the previous one. `GetMesh` hands the result
 * over and leaves the builder empty; its argument decides whether normals and tangents are made.
 */
#include "track/meshes/mesh_builder.h"
#include "engine/render/mesh.h"
#include "support/engine_test.h"
#include "track/meshes/track_point.h"

namespace vallundo {
namespace {

using Row4 = MeshBuilder::Row<4>;

/// A floor row across the track at `z`, level, 10 m wide.
Row4 FloorRow(float z) {
    return {{{{-5.0f, 0.0f, z}, {}}, {{-2.0f, 0.0f, z}, {}}, {{2.0f, 0.0f, z}, {}}, {{5.0f, 0.0f, z}, {}}}};
}

/// Slopes that rise from the floor row's edges.
Row4 HillRow(float z) {
    // The inner points lie at -5 and 5, exactly on the outer columns of `FloorRow`, which is what
    // the welding test needs.
    return {{{{-9.0f, 3.0f, z}, {}}, {{-5.0f, 0.0f, z}, {}}, {{5.0f, 0.0f, z}, {}}, {{9.0f, 3.0f, z}, {}}}};
}

class MeshBuilderTest : public EngineTest {
protected:
    void LayFloor() {
        builder.CreateNewMesh();
        // The floor's normals at both ends are given as straight up before its rows are laid.
        builder.SetTrackNormalEndpoints(UP, UP);
        builder.StartDefaultTrack(FloorRow(0.0f), {});
        builder.AddDefaultTrack(FloorRow(8.0f), {});
    }

    MeshBuilder builder;
};

TEST_F(MeshBuilderTest, EachAddedRowIsJoinedToTheOneBeforeColumnByColumn) {
    LayFloor();
    const std::shared_ptr<Mesh> mesh = builder.GetMesh(false);
    EXPECT_EQ(mesh->VertexCount(), 8);
    // Column c between the two rows gives c + 1, c, c + 4 and c + 4, c + 5, c + 1, since the next
    // row starts four vertices later.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{1, 0, 4, 4, 5, 1, 2, 1, 5, 5, 6, 2, 3, 2, 6, 6, 7, 3}));
    EXPECT_TRUE(mesh->Normals().empty()) << "no surface shading";
    EXPECT_TRUE(mesh->Tangents().empty());
    EXPECT_TRUE(builder.IsEmpty());
}

// A hill's inner points share the floor's edges: each pair ends with one normal and one tangent, so no seam shows.
TEST_F(MeshBuilderTest, AHillIsWeldedToTheFloorAlongItsInnerPoints) {
    LayFloor();
    builder.StartSidewallHill(HillRow(0.0f), {});
    builder.AddSidewallHill(HillRow(8.0f), {});
    const std::shared_ptr<Mesh> mesh = builder.GetMesh(true);
    ASSERT_EQ(mesh->VertexCount(), 16);
    ASSERT_EQ(mesh->Tangents().size(), 16u);
    // The hill's vertices begin at 8 after the floor's eight, so its inner points are 9 and 10 in
    // the first row and 13 and 14 in the second.
    for (const auto& [floor, hill] : {std::pair{0, 9}, {3, 10}, {4, 13}, {7, 14}}) {
        EXPECT_EQ(mesh->Normals()[floor], mesh->Normals()[hill]) << floor;
        EXPECT_EQ(mesh->Tangents()[floor], mesh->Tangents()[hill]) << floor;
    }
    // The right slope climbs 3 m over 4 m, so its own normal is (-0.6, 0.8, 0); blended with
    // straight up, X stays negative.
    EXPECT_LT(mesh->Normals()[10].x, 0.0f) << "between the floor's normal and the slope's, which faces the track";
    EXPECT_EQ(mesh->Triangles().size(), 18u + 12u) << "the slopes are two separate pairs";
    EXPECT_EQ(LoggedWarnings(), "");
}

TEST_F(MeshBuilderTest, AReusedMeshIsFilledAgainInPlace) {
    LayFloor();
    const std::shared_ptr<Mesh> first = builder.GetMesh(true);
    // The mesh is emptied at once, not when it is next filled, so whoever holds it sees no
    // geometry in between.
    builder.ReuseMesh(first);
    EXPECT_EQ(first->VertexCount(), 0);
    builder.StartSharedQuads1({{{{-5.0f, 0.0f, 0.0f}, {}}, {{5.0f, 0.0f, 0.0f}, {}}}}, {});
    builder.AddSharedQuads1({{{{-5.0f, 0.0f, 8.0f}, {}}, {{5.0f, 0.0f, 8.0f}, {}}}}, {});
    EXPECT_EQ(builder.GetMesh(true), first);
    EXPECT_EQ(first->VertexCount(), 4);
    // Indices count from 0 again, so nothing of the old floor is left.
    EXPECT_EQ(first->Triangles(), (std::vector<int>{1, 0, 2, 2, 3, 1}));
}

TEST_F(MeshBuilderTest, ATangentKeepsItsDirectionAsItStandsWithNoW) {
    // The first direction is 13 long and must not be scaled to 1. The second shows that zero
    // length is accepted.
    const std::pair<Vec3, Vec4> cases[] = {
        {{3.0f, -4.0f, 12.0f}, {3.0f, -4.0f, 12.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& [direction, tangent] : cases) {
        EXPECT_EQ(MeshBuilder::GetTangent(direction), tangent);
    }
}

TEST_F(MeshBuilderTest, OnlyTheDefaultGeneratorLaysPoints) {
    const std::vector<TrackWaypoint> waypoints(3, TrackWaypoint::Standard());
    // Starts with five stale points, so that an empty result shows they were removed.
    std::vector<TrackPoint> points(5);
    TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType::None)->GeneratePoints(waypoints, points);
    EXPECT_TRUE(points.empty());
    const auto generator = TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType::Default);
    EXPECT_EQ(generator->Type(), TrackPointGeneratorType::Default);
    generator->GeneratePoints(waypoints, points);
    // One point for each of the three waypoints.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].Width(), waypoints[0].halfWidth * 2.0f, 0.001f);
}

}  // namespace
}  // namespace vallundo
