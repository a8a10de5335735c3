/*
 * Lays floors, water, cliffs, hills and caves from hand-made level rows and checks the vertices,
 * triangle indices and texture coordinates that come out. A test gives a chunk its generators,
 * hands it to them in a `ChunkMeshJob` along with the chunk before it, if there is one, and reads
 * the finished mesh from the builder. Much of the checking concerns what a chunk takes over from
 * its predecessor: texture offset, cliff height, slope length or the lack of a tunnel mouth.
 * Predecessors are therefore laid first. The last test covers the material table, which keeps its
 * first contents from scene to scene.
 */
#include "engine/render/mesh.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_material.h"
#include "track/meshes/track_mesh_generators.h"

namespace vallundo {
namespace {

// Turns texels into texture coordinates, so that the atlas rectangles can be compared with a
// mesh's UVs.
constexpr float K = 1.0f / TrackMaterial::TEXTURE_SIZE;

/// Level rows 8 m apart, 10 m wide, with inner points 2 m from the centre.
std::vector<TrackPoint> StraightPoints(int count) {
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i) {
        const float z = 8.0f * static_cast<float>(i);
        // The edges at 5 m and the inner points at 2 m divide the row into strips of 3, 4 and 3 m.
        // The height of 6 m is what the tunnel test adds its ridge to.
        points.push_back({.left = {-5.0f, 0.0f, z},
                          .right = {5.0f, 0.0f, z},
                          .normal = UP,
                          .tangent = RIGHT,
                          .leftSegment = {-2.0f, 0.0f, z},
                          .rightSegment = {2.0f, 0.0f, z},
                          .height = 6.0f});
    }
    return points;
}

/// Along the track, from the top of a rectangle of the atlas, as the floor and the sidewalls lay it.
float VAt(const Rect& rect, float offset) {
    // V runs upwards while the rectangle's rows count downwards, hence the subtraction from 1. The
    // far edge is the last texel row inside the rectangle, so with y 0 and height 101 the span is
    // 100 texels and offset 0.5 falls on texel 50.
    const float top = 1.0f - rect.y * K;
    const float span = (1.0f - (rect.y + rect.height - 1.0f) * K) - top;
    return top + span * offset;
}

class ChunkMeshesTest : public EngineTest {
protected:
    // A reference member has to be bound in the initialiser list. The base class is already
    // constructed at that point, so an object can be created here.
    ChunkMeshesTest() : material(CreateObject("Snow").AddComponent<TrackMaterial>()) {}

    /// A chunk with these generators, laid after `last` (none for the first chunk of a path).
    std::shared_ptr<TrackChunk> Chunk(std::shared_ptr<TrackMeshGenerator> floor,
                                      std::shared_ptr<SidewallMeshGenerator> sidewall) {
        auto chunk = std::make_shared<TrackChunk>();
        chunk->trackMeshGenerator = std::move(floor);
        chunk->sidewallMeshGenerator = std::move(sidewall);
        return chunk;
    }

    // Replaces `points` with fresh rows on every call, so a test can compare the latest mesh with
    // `points` but must not expect the rows of an earlier chunk to be there still. The default of
    // 5 rows covers 32 m.
    std::shared_ptr<Mesh> Lay(TrackChunk& chunk, const TrackChunk* last, int pointCount = 5) {
        points = StraightPoints(pointCount);
        const ChunkMeshJob job{builder, points, material, chunk, last};
        builder.CreateNewMesh();
        // The floor goes first, and the tests count on it: with 5 rows of 4 vertices the floor
        // takes indices 0 to 19 and whatever the sidewall lays begins at 20.
        chunk.trackMeshGenerator->GenerateMesh(job);
        chunk.sidewallMeshGenerator->GenerateMesh(job);
        return builder.GetMesh(true);
    }

    static std::shared_ptr<SidewallMeshGeneratorWall> Wall(float height) {
        auto wall = std::make_shared<SidewallMeshGeneratorWall>();
        wall->sideWallHeight = height;
        return wall;
    }

    TrackMaterial& material;
    MeshBuilder builder;
    std::vector<TrackPoint> points;
};

// The floor's texture runs forth and back over its rectangle, row by row, and the next chunk of the same floor takes
// it up where this one left it; a chunk of another floor starts it afresh.
TEST_F(ChunkMeshesTest, TheFloorTextureRunsOnFromChunkToChunkInMirroredPasses) {
    const auto empty = std::make_shared<SidewallMeshGeneratorEmpty>();
    const auto first = Chunk(std::make_shared<TrackMeshGeneratorDefault>(), empty);
    const std::shared_ptr<Mesh> mesh = Lay(*first, nullptr, 10);
    const Rect& rect = material.FloorTextureRect;
    // Rows 8 m apart move the texture by a quarter, so row 4, at 32 m, reaches the far edge of the
    // rectangle. There the direction turns, and row 8, at 64 m, is back at the start. Turning
    // instead of jumping keeps the texture inside its rectangle of the atlas.
    const std::vector<float> offsets{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f};
    ASSERT_EQ(mesh->VertexCount(), 40);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_FLOAT_EQ(mesh->Uvs()[4 * row + column].y, VAt(rect, offsets[row])) << row;
        }
    }
    const float u0 = rect.x * K;
    const float u3 = (rect.x + rect.width - 1.0f) * K;
    // The inner columns take a quarter and three quarters of the width in U, not their share in
    // metres: the left one lies 3 m into a 10 m row, which would be 0.3.
    EXPECT_FLOAT_EQ(mesh->Uvs()[1].x, u0 + (u3 - u0) * 0.25f);
    EXPECT_FLOAT_EQ(mesh->Uvs()[2].x, u0 + (u3 - u0) * 0.75f);
    EXPECT_FLOAT_EQ(mesh->Uvs()[3].x, u3);
    // Offset alone would not be enough to carry on, since 0.25 is passed in both directions. The
    // sign tells that row 9 is on its way out again.
    EXPECT_FLOAT_EQ(first->textureRuns.floor.lastUVoffset, 0.25f);
    EXPECT_EQ(first->textureRuns.floor.lastUVsign, 1.0f);

    const auto next = Chunk(std::make_shared<TrackMeshGeneratorDefault>(), empty);
    const std::shared_ptr<Mesh> continued = Lay(*next, first.get(), 2);
    // The first row of the new chunk repeats the offset of the old chunk's last row, because both
    // lie on the same seam; the second row moves on to 0.5.
    EXPECT_FLOAT_EQ(continued->Uvs()[0].y, VAt(rect, 0.25f));
    EXPECT_FLOAT_EQ(continued->Uvs()[4].y, VAt(rect, 0.5f));

    const auto water = Chunk(std::make_shared<TrackMeshGeneratorWater>(), empty);
    // This mesh is not looked at. The water chunk is laid so that the next floor has a predecessor
    // with a different generator.
    Lay(*water, next.get(), 2);
    const auto afterWater = Chunk(std::make_shared<TrackMeshGeneratorDefault>(), empty);
    EXPECT_FLOAT_EQ(Lay(*afterWater, water.get(), 2)->Uvs()[0].y, VAt(rect, 0.0f));
}

TEST_F(ChunkMeshesTest, OpenSeaOfOneColourIsASingleQuad) {
    const auto empty = std::make_shared<SidewallMeshGeneratorEmpty>();
    const auto sea = Chunk(std::make_shared<TrackMeshGeneratorWater>(), empty);
    // `Lay` would put the narrow rows back, so the job is made by hand here and the rows are
    // widened to 1200 m before the generator sees them.
    points = StraightPoints(6);
    for (TrackPoint& point : points) {
        point.left.x = -600.0f;
        point.right.x = 600.0f;
    }
    const ChunkMeshJob job{builder, points, material, *sea, nullptr};
    builder.CreateNewMesh();
    sea->trackMeshGenerator->GenerateMesh(job);
    const std::shared_ptr<Mesh> mesh = builder.GetMesh(false);
    // Six rows laid one by one would need far more than four vertices. The quad reaches from the
    // first row to the last, whose right edge is its fourth corner.
    ASSERT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Vertices()[3], points.back().right);
    EXPECT_EQ(mesh->Uvs()[3], mesh->Uvs()[1]) << "the texture is not advanced";
}

// A cliff whose height changes is closed by the old block's three caps, facing back, and opened by the new block's
// three, facing the rider, all at the new chunk's first row and each on one column of the wall's texture.
TEST_F(ChunkMeshesTest, ACliffOfAnotherHeightIsCappedOnBothSidesOfTheSeam) {
    const auto floor = std::make_shared<TrackMeshGeneratorDefault>();
    const auto first = Chunk(floor, Wall(100.0f));
    constexpr int ROWS = 5 * 4 * 2;  // floor and wall
    EXPECT_EQ(Lay(*first, nullptr)->VertexCount(), ROWS) << "no caps at the start of a path";
    // The unnamed chunk lives until the end of the whole expression, which is long enough for
    // `Lay` to finish with it.
    EXPECT_EQ(Lay(*Chunk(floor, Wall(100.0f)), first.get())->VertexCount(), ROWS) << "the same cliff runs on";

    const auto higher = Chunk(floor, Wall(200.0f));
    const std::shared_ptr<Mesh> mesh = Lay(*higher, first.get());
    // Six caps of four vertices make 24 on top of the 40 for floor and wall, 64 in all.
    ASSERT_EQ(mesh->VertexCount(), ROWS + 6 * 4);
    const int cap = 5 * 4;  // after the floor
    const TrackPoint& start = points.front();
    // The tops of the three caps: left shoulder, right shoulder, then the middle between the inner
    // points. Old and new block use the same order, which is why `i % 3` picks the right pair for
    // both.
    const std::vector<std::pair<Vec3, Vec3>> tops{
        {start.left, start.leftSegment}, {start.rightSegment, start.right}, {start.leftSegment, start.rightSegment}};
    // Caps 0 to 2 belong to the old block and hang 100 m down, caps 3 to 5 to the new one and hang
    // 200 m. All of them use `points.front()`, the row on the seam.
    for (int i = 0; i < 6; ++i) {
        const float height = i < 3 ? 100.0f : 200.0f;
        const int v = cap + 4 * i;
        EXPECT_EQ(mesh->Vertices()[v], tops[i % 3].first) << i;
        EXPECT_EQ(mesh->Vertices()[v + 1], tops[i % 3].second) << i;
        EXPECT_EQ(mesh->Vertices()[v + 2], tops[i % 3].second - UP * height) << i;
        EXPECT_EQ(mesh->Vertices()[v + 3], tops[i % 3].first - UP * height) << i;
        for (int corner = 1; corner < 4; ++corner) {
            EXPECT_EQ(mesh->Uvs()[v + corner].x, mesh->Uvs()[v].x) << i;
        }
    }
    const std::span<const int> triangles = mesh->Triangles();
    // Four gaps between rows, three quads in each and six indices per quad give 72, so the first
    // cap's indices start there.
    const int floorTriangles = 4 * 3 * 6;
    EXPECT_EQ(std::vector<int>(triangles.begin() + floorTriangles, triangles.begin() + floorTriangles + 6),
              (std::vector<int>{cap + 2, cap + 1, cap, cap, cap + 3, cap + 2}))
        << "the old block's end faces back along the track";
    // Three old caps of six indices put the first new cap at index 90, and its vertices start at
    // 20 + 12 = 32. Its winding is the reverse of the old cap's, which turns the face the other
    // way.
    const int opening = floorTriangles + 3 * 6;
    const int newCap = cap + 12;
    EXPECT_EQ(std::vector<int>(triangles.begin() + opening, triangles.begin() + opening + 6),
              (std::vector<int>{newCap, newCap + 1, newCap + 2, newCap + 2, newCap + 3, newCap}));
    const Rect& rect = material.WallTextureRect;
    const float vBottom = 1.0f - (rect.y + rect.height - 1.0f) * K;
    // Corner 2 is at the foot of a cap. A 100 m cliff gets halfway down the texture, a 200 m cliff
    // gets to the last texel row.
    EXPECT_FLOAT_EQ(mesh->Uvs()[cap + 2].y, VAt(rect, 0.5f)) << "a low cliff shows the top of its texture";
    EXPECT_FLOAT_EQ(mesh->Uvs()[newCap + 2].y, vBottom);
    EXPECT_EQ(mesh->Tangents().size(), mesh->Vertices().size());
}

// The slopes' length blends from the last hill's to this one's over the chunk.
TEST_F(ChunkMeshesTest, AHillBlendsItsSlopeFromTheLastHill) {
    const auto floor = std::make_shared<TrackMeshGeneratorDefault>();
    const auto first = Chunk(floor, std::make_shared<SidewallMeshGeneratorHill>());
    Lay(*first, nullptr);
    auto shorter = std::make_shared<SidewallMeshGeneratorHill>();
    shorter->sidewallLength = 100.0f;
    const auto next = Chunk(floor, shorter);
    const std::shared_ptr<Mesh> mesh = Lay(*next, first.get());
    ASSERT_EQ(mesh->VertexCount(), 5 * 4 * 2);
    // The last hill has the default length of 200 m and this one 100 m. Row 1 is a quarter of the
    // way, so 200 - 0.25 * 100 = 175. Row 0 keeps the old length, so the slopes meet at the seam
    // without a step.
    const std::vector<float> lengths{200.0f, 175.0f, 150.0f, 125.0f, 100.0f};
    for (int row = 0; row < 5; ++row) {
        // A hill row runs from the outer left point over the two inner points to the outer right
        // one, so columns 0 and 1 form the left slope and 2 and 3 the right.
        const int v = 20 + 4 * row;
        EXPECT_NEAR(Distance(mesh->Vertices()[v], mesh->Vertices()[v + 1]), lengths[row], 0.001f) << row;
        EXPECT_NEAR(Distance(mesh->Vertices()[v + 3], mesh->Vertices()[v + 2]), lengths[row], 0.001f) << row;
    }
    // The last row has the full new length of 100 m at 15 degrees, a rise of about 25.9 m.
    const float rise = 100.0f * std::sin(15.0f * DEG_TO_RAD);
    EXPECT_NEAR(mesh->Vertices()[20 + 16].y, rise, 0.001f);
    EXPECT_LT(mesh->Vertices()[20 + 16].x, -5.0f) << "the left slope rises to the left";
}

// The mouth is an extra decoration of the chunk, not part of its mesh. It appears when a cave
// follows something else, here a hill, and not when a cave follows a cave.
TEST_F(ChunkMeshesTest, ATunnelMouthIsMarkedWhereACaveBegins) {
    const auto floor = std::make_shared<TrackMeshGeneratorDefault>();
    const auto open = Chunk(floor, std::make_shared<SidewallMeshGeneratorHill>());
    Lay(*open, nullptr);
    const auto cave = Chunk(floor, std::make_shared<SidewallMeshGeneratorCave>());
    const std::shared_ptr<Mesh> mesh = Lay(*cave, open.get());
    const ItemReferences mouth = cave->RemoveExtraDecorations();
    ASSERT_EQ(mouth.size(), 1u);
    EXPECT_EQ(mouth[0]->itemId, "caveentrance");
    // A cave row has five points, one more than a floor row; the third of them is the ridge.
    ASSERT_EQ(mesh->VertexCount(), 5 * 4 + 5 * 5);
    EXPECT_EQ(mesh->Vertices()[20 + 2], (Vec3{0.0f, 6.0f + 5.0f, 0.0f})) << "the ridge, over the roof's corners";

    const auto deeper = Chunk(floor, std::make_shared<SidewallMeshGeneratorCave>());
    Lay(*deeper, cave.get());
    EXPECT_TRUE(deeper->RemoveExtraDecorations().empty());
}

TEST_F(ChunkMeshesTest, ABigCaveHasARowEveryFourPointsAndAtTheLast) {
    const ExtraSidewallMeshGeneratorBigCave bigCave;
    // Ten points give rows at 0, 4, 8 and 9. Nine points give 0, 4 and 8, where the last point is
    // already one of the fours and must not be laid twice.
    for (const auto& [pointCount, rows] : {std::pair{10, 4}, {9, 3}}) {
        TrackChunk chunk;
        points = StraightPoints(pointCount);
        builder.CreateNewMesh();
        bigCave.GenerateMesh({builder, points, material, chunk, nullptr});
        const std::shared_ptr<Mesh> mesh = builder.GetMesh(false);
        ASSERT_EQ(mesh->VertexCount(), 5 * rows) << pointCount;
        // A row of the hall starts at its right foot, 200 m out and 370 m below the centre line.
        const Vec3 lastFoot = points.back().Position() + Vec3{200.0f, 30.0f - 400.0f, 0.0f};
        EXPECT_EQ(mesh->Vertices()[5 * (rows - 1)], lastFoot) << pointCount;
        EXPECT_EQ(mesh->Vertices()[2], (Vec3{0.0f, 130.0f, 0.0f})) << "the ridge";
    }
}

class TrackMaterialsTest : public EngineTest {};

// The first scene with materials fills the table, and the table outlives it: a later scene's materials, or a scene
// with none, change nothing. Before the table is filled, each call in a scene without materials is an error.
TEST_F(TrackMaterialsTest, TheMaterialsReadFirstServeForTheRestOfTheRun) {
    WriteAsset("Scenes/NoMaterials.json", R"({"objects": [{"name": "Nothing"}]})");
    // The unnamed child and 'Again' are both of the default type, Snow. The first one read wins,
    // which is why the length stays 20 and not 30 below.
    WriteAsset("Scenes/Materials1.json", R"({"objects": [{"components": {"TrackMaterialFactory": {}},
        "children": [{"components": {"TrackMaterial": {"FloorTextureLen": 20}}},
                     {"name": "Again", "components": {"TrackMaterial": {"FloorTextureLen": 30}}},
                     {"name": "Bare"}]}]})");
    WriteAsset("Scenes/Materials2.json", R"({"objects": [{"components": {"TrackMaterialFactory": {}},
        "children": [{"components": {"TrackMaterial": {"type": "Water", "FloorTextureLen": 10}}}]}]})");
    // This part needs a table that nothing has filled yet. Asking twice shows that the error is
    // repeated and not reported just once.
    ASSERT_TRUE(Scenes::LoadNow("NoMaterials"));
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(TrackMaterialFactory::GetMaterial(TrackMaterialType::Snow), nullptr);
        EXPECT_EQ(TakeErrors(), "No TrackMaterialFactory found!!\n") << call;
    }

    ASSERT_TRUE(Scenes::LoadNow("Materials1"));
    ASSERT_NE(TrackMaterialFactory::GetMaterial(TrackMaterialType::Snow), nullptr);
    // A type missing from a filled table gives null without a further error, as the messages taken
    // next show.
    EXPECT_EQ(TrackMaterialFactory::GetMaterial(TrackMaterialType::Water), nullptr);
    EXPECT_EQ(TakeErrors(),
              "Duplicated track material type 'Snow' in child 'Again'\n"
              "The child 'Bare' doesn't contain an 'TrackMaterial' component\n");

    // Materials2 offers a Water material, so a table that was read again would no longer return
    // null for Water.
    for (const std::string_view scene : {"Materials2", "NoMaterials"}) {
        ASSERT_TRUE(Scenes::LoadNow(scene));
        RunFrames();
        const TrackMaterialValues* snow = TrackMaterialFactory::GetMaterial(TrackMaterialType::Snow);
        ASSERT_NE(snow, nullptr) << scene;
        EXPECT_EQ(snow->FloorTextureLen, 20.0f) << scene;
        EXPECT_EQ(TrackMaterialFactory::GetMaterial(TrackMaterialType::Water), nullptr) << scene;
    }
}

}  // namespace
}  // namespace vallundo
