#pragma once

#include <map>
#include <memory>
#include <string>

#include "track/meshes/chunk_mesh_job.h"
#include "track/meshes/mesh_builder.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

enum class ExtraSidewallMeshGeneratorType { None = 0, BigCave = 1 };

/// Lays a second, distant enclosure around a chunk, in a mesh of its own that nothing collides with.
class ExtraSidewallMeshGenerator : public IDataSerializable {
public:
    virtual ExtraSidewallMeshGeneratorType Type() const { return ExtraSidewallMeshGeneratorType::None; }
    void Serialize(DataSerializer&) override {}
    virtual void GenerateMesh(const ChunkMeshJob&) const {}
};

/// A vast hall with upright walls and a pitched roof. All measures are metres.
class ExtraSidewallMeshGeneratorBigCave final : public ExtraSidewallMeshGenerator {
public:
    float width = 200.0f;                  ///< From the centre line to each wall.
    float heightAboveFloorMiddle = 30.0f;  ///< Of the tops of the walls.
    float heightAboveFloor = 100.0f;       ///< Of the ridge above those.
    float heightBelowFloor = 300.0f;       ///< The walls are this and `heightAboveFloor` high.

    ExtraSidewallMeshGeneratorType Type() const override { return ExtraSidewallMeshGeneratorType::BigCave; }
    void Serialize(DataSerializer& serializer) override;
    void GenerateMesh(const ChunkMeshJob& job) const override;

private:
    /// The cross-section at a point, from the foot of the right wall over the roof to the foot of the left one.
    MeshBuilder::Row<5> RowAt(const ChunkMeshJob& job, const TrackPoint& point, float along) const;
};

struct ExtraSidewallMeshGeneratorFactory {
    static int GetSerializableType(const ExtraSidewallMeshGenerator& extra) { return static_cast<int>(extra.Type()); }
    /// A new generator of that type; the base, of type None, for any other id.
    static std::shared_ptr<ExtraSidewallMeshGenerator> GetGenerator(int type);
    static std::shared_ptr<ExtraSidewallMeshGenerator> GetInstance(int type) { return GetGenerator(type); }
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
