#pragma once

#include <memory>

#include "track/meshes/chunk_mesh_job.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

enum class TrackMeshGeneratorType { None = 0, Default = 1, Empty = 2, Water = 3 };

/// Lays a chunk's floor. It keeps no state, so all copies of a chunk share one.
class TrackMeshGenerator : public IDataSerializable {
public:
    float probability = 1.0f;  ///< Stored only.

    virtual TrackMeshGeneratorType Type() const { return TrackMeshGeneratorType::None; }
    /// Whether there is solid ground.
    virtual bool HasFloor() const { return true; }
    void Serialize(DataSerializer& serializer) override;

    /// The texture runs on from a chunk with a floor of the same type.
    void GenerateMesh(const ChunkMeshJob& job) const;

private:
    virtual void LayStrip(const ChunkMeshJob&, TextureRun&) const {}
};

class TrackMeshGeneratorDefault final : public TrackMeshGenerator {
public:
    TrackMeshGeneratorType Type() const override { return TrackMeshGeneratorType::Default; }

private:
    void LayStrip(const ChunkMeshJob& job, TextureRun& run) const override;
};

/// A gap.
class TrackMeshGeneratorEmpty final : public TrackMeshGenerator {
public:
    TrackMeshGeneratorType Type() const override { return TrackMeshGeneratorType::Empty; }
    bool HasFloor() const override { return false; }
};

/// A level sheet from edge to edge, whatever the profile.
class TrackMeshGeneratorWater final : public TrackMeshGenerator {
public:
    TrackMeshGeneratorType Type() const override { return TrackMeshGeneratorType::Water; }
    bool HasFloor() const override { return false; }

private:
    void LayStrip(const ChunkMeshJob& job, TextureRun& run) const override;
};

struct TrackMeshGeneratorFactory {
    static int GetSerializableType(const TrackMeshGenerator& generator) { return static_cast<int>(generator.Type()); }
    static std::shared_ptr<TrackMeshGenerator> GetInstance(int type);
};

}  // namespace vallundo
