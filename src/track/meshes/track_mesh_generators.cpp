/*
 * Lays the floor strip of a chunk, row by row, from its track points. The public GenerateMesh
 * copies the texture position from the last chunk, lets the hooks of the two generators react to a
 * change, and then calls the private overload of the type in hand. That position lives in the
 * chunk's `textureRuns.floor`, since the generators keep no state, and the next chunk picks it up
 * there. The factory at the end maps type ids to generators.
 */
#include "track/meshes/track_mesh_generators.h"

#include "track/chunks/track_chunk.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/track_material.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

/// Water this wide and of one colour needs no rows but its first and last.
bool IsOpenSea(std::span<const TrackPoint> points) {
    constexpr float SEA_WIDTH = 1000.0f;
    // The first point sets the colour that the others must match. Red, green and blue are
    // compared, alpha is not.
    const Color32 color = points.front().trackColor;
    return std::ranges::all_of(points.subspan(1), [color](const TrackPoint& point) {
        const Color32 own = point.trackColor;
        return point.Width() >= SEA_WIDTH && own.r == color.r && own.g == color.g && own.b == color.b;
    });
}

/// A floor whose texture runs over its rectangle starts it at the top after a floor of another kind.
void RestartTextureAfterAnotherType(const TrackMeshGenerator& floor, const TrackMeshGenerator* last,
                                    const ChunkMeshJob& job) {
    // Two separate generators of one type count as the same kind, so the texture also runs on
    // between them.
    if (last == nullptr || last->Type() != floor.Type()) {
        // GenerateMesh holds a reference to this same field, so the reset shows in the `run` that
        // it passes on afterwards.
        job.chunk.textureRuns.floor = TextureRun();
    }
}

}  // namespace

void TrackMeshGenerator::Serialize(DataSerializer& serializer) {
    serializer.Serialize("probability", probability);
}

void TrackMeshGenerator::GenerateMesh(const ChunkMeshJob& job) const {
    // The texture stands where the last chunk left it, unless the hooks start it afresh.
    TextureRun& run = job.chunk.textureRuns.floor;
    // This must come before the hooks, because a copy made after them would overwrite their reset.
    run = job.lastChunk != nullptr ? job.lastChunk->textureRuns.floor : TextureRun();
    if (job.lastChunk == nullptr) {
        OnStartGeneratorType(nullptr, job);
    } else if (const TrackMeshGenerator* last = job.lastChunk->trackMeshGenerator.get(); last != this) {
        // Chunks that share one generator object skip both hooks, and the texture simply runs on.
        // A last chunk without a generator is treated like the start of a path, with a null
        // `last`.
        if (last != nullptr) {
            last->OnEndGeneratorType(*this, job);
        }
        OnStartGeneratorType(last, job);
    }
    GenerateMesh(job, run);
}

void TrackMeshGeneratorDefault::OnStartGeneratorType(const TrackMeshGenerator* last, const ChunkMeshJob& job) const {
    RestartTextureAfterAnotherType(*this, last, job);
}

void TrackMeshGeneratorDefault::GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const {
    const AtlasArea area(job.trackMaterial.FloorTextureRect);
    const float outerShare = job.trackMaterial.FloorTextureWall;
    for (const TrackPoint& point : job.trackPoints) {
        const bool isFirst = &point == &job.trackPoints.front();
        // The first row keeps the offset at which the last chunk's final row ended, so the texture
        // meets at the joint. Advancing here too would make it jump by a row.
        if (!isFirst) {
            run.Advance(job.trackMaterial.FloorTextureLen);
        }
        // Four points across make three pieces. With an outer share of 0.25 they sit at 0, 0.25,
        // 0.75 and 1 of the rectangle's width, so the middle piece takes half of it.
        const MeshBuilder::Row<4> row{{{point.left, area.At(0.0f, run.lastUVoffset)},
                                       {point.leftSegment, area.At(outerShare, run.lastUVoffset)},
                                       {point.rightSegment, area.At(1.0f - outerShare, run.lastUVoffset)},
                                       {point.right, area.At(1.0f, run.lastUVoffset)}}};
        if (isFirst) {
            job.builder.StartDefaultTrack(row, point.trackColor);
        } else {
            job.builder.AddDefaultTrack(row, point.trackColor);
        }
    }
}

void TrackMeshGeneratorWater::OnStartGeneratorType(const TrackMeshGenerator* last, const ChunkMeshJob& job) const {
    RestartTextureAfterAnotherType(*this, last, job);
}

void TrackMeshGeneratorWater::GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const {
    const TrackPoint& first = job.trackPoints.front();
    // The texture repeats across by width: 16 m of water with a texture width of 64 gives 0.25.
    // The first point's width serves for all rows, so the texture stretches or shrinks where the
    // water widens or narrows.
    const float rightU = first.Width() / job.trackMaterial.WaterTextureWidth;
    const auto rowAt = [&](const TrackPoint& point) {
        return MeshBuilder::Row<2>{{{point.left, {0.0f, run.lastUVoffset}}, {point.right, {rightU, run.lastUVoffset}}}};
    };
    const auto addRow = [&](const TrackPoint& point, Color32 color) {
        job.builder.AddSharedQuads1(rowAt(point), color);
    };
    job.builder.StartSharedQuads1(rowAt(first), first.trackColor);
    // Two rows stand for the whole chunk here. `run` is not advanced, so the next chunk takes over
    // the offset unchanged.
    if (IsOpenSea(job.trackPoints)) {
        addRow(job.trackPoints.back(), first.trackColor);
        return;
    }
    for (const TrackPoint& point : job.trackPoints.subspan(1)) {
        // The offset has to move before the row is added, because rowAt reads it through a
        // reference at the time of the call.
        run.Advance(job.trackMaterial.WaterTextureLen);
        addRow(point, point.trackColor);
    }
}

std::shared_ptr<TrackMeshGenerator> TrackMeshGeneratorFactory::GetGenerator(int type) {
    // An id that matches no enumerator is still a valid value after the cast and falls to the
    // default, as None does.
    switch (static_cast<TrackMeshGeneratorType>(type)) {
        case TrackMeshGeneratorType::Default:
            return std::make_shared<TrackMeshGeneratorDefault>();
        case TrackMeshGeneratorType::Empty:
            return std::make_shared<TrackMeshGeneratorEmpty>();
        case TrackMeshGeneratorType::Water:
            return std::make_shared<TrackMeshGeneratorWater>();
        default:
            return std::make_shared<TrackMeshGenerator>();
    }
}

std::map<int, std::string> TrackMeshGeneratorFactory::GetTypes() {
    // The map orders by id, so reading it gives Default, Empty, Water, whatever the order here.
    // The ids are written out and must match TrackMeshGeneratorType; None has no entry.
    return {{1, "Default"}, {3, "Water"}, {2, "Empty"}};
}

}  // namespace vallundo
