/*
 * Builds what borders the floor on both sides, such as cliffs, a tunnel or slopes, chosen by type
 * id. The base's GenerateMesh settles the texture offset, lets the previous chunk's generator
 * close itself and this one open itself, and then calls the type's own GenerateMesh, which for
 * those three lays one strip with a row for each track point. Closing and opening faces are single
 * quads, so they go in before the strip begins. The offset stays in the chunk for the next one to
 * read, so chunks are generated in path order.
 */
#include "track/meshes/sidewall_mesh_generators.h"

#include "items/item_ids.h"
#include "track/chunks/track_chunk.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/track_material.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

using TriangleOrder = MeshBuilder::TriangleOrder;

/// How far down its rectangle a rock face of this height reaches.
float FootOfFace(const TrackMaterialValues& material, float height) {
    // Half the minimum height gives 0.5. A face higher than the minimum gives more than 1, which
    // AtlasArea::At cuts to the bottom edge, so the texture stretches.
    return height / material.WallTextureMinHeight;
}

/// A rock face that hangs under a line of the chunk's first row, showing one column of the wall's rectangle, where
/// the wall's texture stood. Clockwise, it faces the rider.
void AddFace(const ChunkMeshJob& job, Vec3 left, Vec3 right, float height, float along, TriangleOrder order) {
    const TrackPoint& point = job.trackPoints.front();
    const TrackMaterialValues& material = job.trackMaterial;
    const AtlasArea area(material.WallTextureRect);
    const Vec2 brink = area.At(along, 0.0f);
    const Vec2 foot = area.At(along, FootOfFace(material, height));
    const Vec3 drop = point.normal * height;
    job.builder.AddQuadNCT({{{left, brink}, {right, brink}, {right - drop, foot}, {left - drop, foot}}},
                           point.sidewallColor, order);
}

/// Closes the block of rock under the floor.
void AddCaps(const ChunkMeshJob& job, float height, float along, TriangleOrder order) {
    const TrackPoint& point = job.trackPoints.front();
    AddFace(job, point.left, point.leftSegment, height, along, order);
    AddFace(job, point.rightSegment, point.right, height, along, order);
    AddFace(job, point.leftSegment, point.rightSegment, height, along, order);
}

}  // namespace

void SidewallMeshGenerator::Serialize(DataSerializer& serializer) {
    serializer.Serialize("probability", probability);
}

void SidewallMeshGenerator::GenerateMesh(const ChunkMeshJob& job) const {
    TextureRun& run = job.chunk.textureRuns.sidewall;
    // The run has to be settled before the hooks are called, since a cliff reads it for its
    // opening faces. At the start of a path, or after another type, it begins at 0.
    run = {};
    if (job.lastChunk != nullptr) {
        const SidewallMeshGenerator& last = *job.lastChunk->sidewallMeshGenerator;
        if (last.Type() == Type()) {
            run = job.lastChunk->textureRuns.sidewall;
        }
        // These hooks are called between two chunks of the same type as well, so an override has
        // to check for itself whether anything changes. At the start of a path neither is called.
        last.OnEndGeneratorType(*this, job);
        OnStartGeneratorType(last, job);
    }
    GenerateMesh(job, run);
}

void SidewallMeshGeneratorWall::Serialize(DataSerializer& serializer) {
    SidewallMeshGenerator::Serialize(serializer);
    serializer.Serialize("sideWallHeight", sideWallHeight);
}

bool SidewallMeshGeneratorWall::IsSameCliff(const SidewallMeshGenerator& other) const {
    const auto* wall = dynamic_cast<const SidewallMeshGeneratorWall*>(&other);
    // The heights are compared exactly. Going from 20 to 30 counts as a change, so both hooks lay
    // three faces each, one set 20 high and the other 30.
    return wall != nullptr && wall->sideWallHeight == sideWallHeight;
}

void SidewallMeshGeneratorWall::OnEndGeneratorType(const SidewallMeshGenerator& next, const ChunkMeshJob& job) const {
    if (!IsSameCliff(next)) {
        // The closing faces belong to the previous chunk, so they take the offset its texture
        // ended at, and the reversed winding turns them away from the rider.
        AddCaps(job, sideWallHeight, job.lastChunk->textureRuns.sidewall.lastUVoffset, TriangleOrder::Counterclockwise);
    }
}

void SidewallMeshGeneratorWall::OnStartGeneratorType(const SidewallMeshGenerator& last, const ChunkMeshJob& job) const {
    if (!IsSameCliff(last)) {
        // This offset is 0 after another type, but carries on from the previous chunk when only
        // the height differs.
        AddCaps(job, sideWallHeight, job.chunk.textureRuns.sidewall.lastUVoffset, TriangleOrder::Clockwise);
    }
}

void SidewallMeshGeneratorWall::GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const {
    const AtlasArea area(job.trackMaterial.WallTextureRect);
    const Vec3 drop = DOWN * sideWallHeight;
    for (const TrackPoint& point : job.trackPoints) {
        const bool isFirst = &point == &job.trackPoints.front();
        if (!isFirst) {
            // The first row repeats the offset the last chunk ended with; advancing there too
            // would shift the texture at the border.
            run.Advance(job.trackMaterial.WallTextureLen);
        }
        const Vec2 brink = area.At(run.lastUVoffset, 0.0f);
        const Vec2 foot = area.At(run.lastUVoffset, FootOfFace(job.trackMaterial, sideWallHeight));
        // The builder joins only the first two points and the last two along the track, which
        // leaves the floor's span between the brinks open.
        const MeshBuilder::Row<4> row{
            {{point.left + drop, foot}, {point.left, brink}, {point.right, brink}, {point.right + drop, foot}}};
        if (isFirst) {
            job.builder.StartSidewallWall(row, point.sidewallColor);
        } else {
            job.builder.AddSidewallWall(row, point.sidewallColor);
        }
    }
}

void SidewallMeshGeneratorCave::Serialize(DataSerializer& serializer) {
    SidewallMeshGenerator::Serialize(serializer);
    serializer.Serialize("roofWidthPercent", roofWidthPercent);
    serializer.Serialize("roofHeight", roofHeight);
    serializer.Serialize("transitionWallSize", transitionWallSize);
}

void SidewallMeshGeneratorCave::OnStartGeneratorType(const SidewallMeshGenerator& last, const ChunkMeshJob& job) const {
    // The entrance stands only where a cave follows another type. A cave that opens a path gets
    // none, as this hook is not called there.
    if (last.Type() == Type()) {
        return;
    }
    const auto mouth = std::make_shared<ItemReference>();
    mouth->itemId = ItemIds::ITEM_ID_CAVE_ENTRANCE;
    job.chunk.AddExtraDecoration(mouth);
}

void SidewallMeshGeneratorCave::GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const {
    const AtlasArea area(job.trackMaterial.CaveTextureRect);
    const float wallShare = job.trackMaterial.CaveTextureWall;
    for (const TrackPoint& point : job.trackPoints) {
        const bool isFirst = &point == &job.trackPoints.front();
        if (!isFirst) {
            run.Advance(job.trackMaterial.CaveTextureLen);
        }
        // The tangent runs across the track from left to right. With a width of 10 and a
        // roofWidthPercent of 0.6 each side moves in by 2, leaving a roof 6 wide.
        const Vec3 inset = point.tangent * (point.Width() * (1.0f - roofWidthPercent) * 0.5f);
        const Vec3 roofLeft = point.left + inset + point.normal * point.height;
        const Vec3 roofRight = point.right - inset + point.normal * point.height;
        const Vec3 ridge = (roofLeft + roofRight) * 0.5f + point.normal * roofHeight;
        const MeshBuilder::Row<5> row{{{point.right, area.At(1.0f, run.lastUVoffset)},
                                       {roofRight, area.At(1.0f - wallShare, run.lastUVoffset)},
                                       {ridge, area.At(0.5f, run.lastUVoffset)},
                                       {roofLeft, area.At(wallShare, run.lastUVoffset)},
                                       {point.left, area.At(0.0f, run.lastUVoffset)}}};
        if (isFirst) {
            job.builder.StartSharedQuads4(row, point.sidewallColor);
        } else {
            job.builder.AddSharedQuads4(row, point.sidewallColor);
        }
    }
}

void SidewallMeshGeneratorHill::Serialize(DataSerializer& serializer) {
    SidewallMeshGenerator::Serialize(serializer);
    serializer.Serialize("sideWallLength", sidewallLength);
    serializer.Serialize("sideWallAngle", sidewallAngle);
    serializer.Serialize("transitionWallHeight", transitionWallHeight);
}

Vec3 SidewallMeshGeneratorHill::Crest(const TrackPoint& point, float side, float length) const {
    const float angle = sidewallAngle * DEG_TO_RAD;
    const Vec3 edge = side < 0.0f ? point.left : point.right;
    // A length of 10 at 30 degrees rises 5 along the normal and reaches 8.66 outwards. The side,
    // -1 or 1, turns only the outward part.
    return edge + point.normal * length * std::sin(angle) + point.tangent * (side * length) * std::cos(angle);
}

void SidewallMeshGeneratorHill::GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const {
    const SidewallMeshGenerator* last = job.lastChunk != nullptr ? job.lastChunk->sidewallMeshGenerator.get() : nullptr;
    // Casting a null pointer yields null, so a path's first chunk and one that follows another
    // type both use their own length throughout.
    const auto* lastHill = dynamic_cast<const SidewallMeshGeneratorHill*>(last);
    const float sidewallLengthFrom = lastHill != nullptr ? lastHill->sidewallLength : sidewallLength;
    const AtlasArea area(job.trackMaterial.HillTextureRect);
    const int lastRow = Count(job.trackPoints) - 1;
    for (int index = 0; index <= lastRow; ++index) {
        if (index > 0) {
            run.Advance(job.trackMaterial.HillTextureLen);
        }
        const TrackPoint& point = job.trackPoints[index];
        // Changing evenly from the last hill's length avoids a jump in length at the border: from
        // 10 to 20 over five points gives 10, 12.5, 15, 17.5 and 20. With a single point this
        // would divide by zero.
        const float length = sidewallLengthFrom + static_cast<float>(index) * (sidewallLength - sidewallLengthFrom) /
                                                      static_cast<float>(lastRow);
        const Vec2 foot = area.At(0.0f, run.lastUVoffset);
        const Vec2 crest = area.At(1.0f, run.lastUVoffset);
        const MeshBuilder::Row<4> row{{{Crest(point, -1.0f, length), crest},
                                       {point.left, foot},
                                       {point.right, foot},
                                       {Crest(point, 1.0f, length), crest}}};
        if (index == 0) {
            job.builder.StartSidewallHill(row, point.sidewallColor);
        } else {
            job.builder.AddSidewallHill(row, point.sidewallColor);
        }
    }
}

std::shared_ptr<SidewallMeshGenerator> SidewallMeshGeneratorFactory::GetGenerator(int type) {
    switch (static_cast<SidewallMeshGeneratorType>(type)) {
        case SidewallMeshGeneratorType::Wall:
            return std::make_shared<SidewallMeshGeneratorWall>();
        case SidewallMeshGeneratorType::Cave:
            return std::make_shared<SidewallMeshGeneratorCave>();
        case SidewallMeshGeneratorType::Empty:
            return std::make_shared<SidewallMeshGeneratorEmpty>();
        case SidewallMeshGeneratorType::Hill:
            return std::make_shared<SidewallMeshGeneratorHill>();
        default:
            // An id without a case above gets the base generator, so the result is never null.
            return std::make_shared<SidewallMeshGenerator>();
    }
}

std::map<int, std::string> SidewallMeshGeneratorFactory::GetTypes() {
    return {{2, "Cave"}, {1, "Wall"}, {3, "Empty"}, {4, "Hill"}};
}

}  // namespace vallundo
