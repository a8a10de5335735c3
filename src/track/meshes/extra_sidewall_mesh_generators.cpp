/*
 * Builds the rows of a distant hall around a chunk and picks the generator for a type id.
 * GenerateMesh samples the track points sparsely, has RowAt turn each sampled point into a
 * five-corner profile, and hands the rows to the builder as one joined strip. The texture offset
 * comes from the previous chunk, so chunks have to be generated in path order.
 */
#include "track/meshes/extra_sidewall_mesh_generators.h"

#include "track/chunks/track_chunk.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/track_material.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

/// Track points to one row of a big cave.
constexpr int MESH_GENERATION_STEP = 4;

}  // namespace

void ExtraSidewallMeshGeneratorBigCave::Serialize(DataSerializer& serializer) {
    serializer.Serialize("width", width);
    serializer.Serialize("heightAboveFloor", heightAboveFloor);
    serializer.Serialize("heightAboveFloorMiddle", heightAboveFloorMiddle);
    serializer.Serialize("heightBelowFloor", heightBelowFloor);
}

void ExtraSidewallMeshGeneratorBigCave::GenerateMesh(const ChunkMeshJob& job) const {
    constexpr float ROW_SPACING = MESH_GENERATION_STEP * TrackChunk::WAYPOINT_INTERPOLATION_RESOLUTION;
    // A chunk without a big cave leaves its run at the start.
    TextureRun& run = job.chunk.textureRuns.extraSidewall;
    run = job.lastChunk != nullptr ? job.lastChunk->textureRuns.extraSidewall : TextureRun();

    const int last = Count(job.trackPoints) - 1;
    // The last point is left out here and gets its own row below, so the strip reaches the chunk's
    // end whatever the count: 11 points give rows at 0, 4, 8 and 10. A single point would leave
    // that row with no starting row to join.
    for (int index = 0; index < last; index += MESH_GENERATION_STEP) {
        const MeshBuilder::Row<5> row = RowAt(job, job.trackPoints[index], run.lastUVoffset);
        if (index == 0) {
            job.builder.StartSharedQuads4(row, job.trackPoints[index].sidewallColor);
        } else {
            job.builder.AddSharedQuads4(row, job.trackPoints[index].sidewallColor);
        }
        run.Advance(job.trackMaterial.BigCaveTextureLen, ROW_SPACING);
    }
    job.builder.AddSharedQuads4(RowAt(job, job.trackPoints[last], run.lastUVoffset),
                                job.trackPoints[last].sidewallColor);
}

MeshBuilder::Row<5> ExtraSidewallMeshGeneratorBigCave::RowAt(const ChunkMeshJob& job, const TrackPoint& point,
                                                             float along) const {
    const AtlasArea area(job.trackMaterial.BigCaveTextureRect);
    const float wallShare = job.trackMaterial.BigCaveTextureWall;
    const Vec3 middle = point.Position() + UP * heightAboveFloorMiddle;
    // The tangent points across the track. Flattening it keeps the hall upright where the track
    // banks, and normalizing afterwards keeps the full width.
    const Vec3 toRight = Normalized(WithY(point.tangent, 0.0f)) * width;
    const Vec3 drop = DOWN * (heightAboveFloor + heightBelowFloor);
    // With the default measures the wall tops stand 30 metres above the point, the ridge 130 above
    // it and the feet 370 below it.
    return {{{middle + toRight + drop, area.At(1.0f, along)},
             {middle + toRight, area.At(1.0f - wallShare, along)},
             {middle + UP * heightAboveFloor, area.At(0.5f, along)},
             {middle - toRight, area.At(wallShare, along)},
             {middle - toRight + drop, area.At(0.0f, along)}}};
}

std::shared_ptr<ExtraSidewallMeshGenerator> ExtraSidewallMeshGeneratorFactory::GetGenerator(int type) {
    if (static_cast<ExtraSidewallMeshGeneratorType>(type) == ExtraSidewallMeshGeneratorType::BigCave) {
        return std::make_shared<ExtraSidewallMeshGeneratorBigCave>();
    }
    return std::make_shared<ExtraSidewallMeshGenerator>();
}

std::map<int, std::string> ExtraSidewallMeshGeneratorFactory::GetTypes() {
    return {{0, "None"}, {1, "BigCave"}};
}

}  // namespace vallundo
