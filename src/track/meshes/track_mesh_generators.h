#pragma once

#include <map>
#include <memory>
#include <string>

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

    /// Tells the last chunk's floor and this one when the generator changes between them, then lays the floor. The
    /// texture runs on from a chunk with a floor of the same type.
    void GenerateMesh(const ChunkMeshJob& job) const;

private:
    /// Both are given the new chunk's job. `last` is null at the start of a path.
    virtual void OnEndGeneratorType(const TrackMeshGenerator& /*next*/, const ChunkMeshJob&) const {}
    virtual void OnStartGeneratorType(const TrackMeshGenerator* /*last*/, const ChunkMeshJob&) const {}
    /// Lays the strip, the texture going on from `run`.
    virtual void GenerateMesh(const ChunkMeshJob&, TextureRun& /*run*/) const {}
};

class TrackMeshGeneratorDefault final : public TrackMeshGenerator {
public:
    TrackMeshGeneratorType Type() const override { return TrackMeshGeneratorType::Default; }

private:
    void OnStartGeneratorType(const TrackMeshGenerator* last, const ChunkMeshJob& job) const override;
    void GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const override;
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
    void OnStartGeneratorType(const TrackMeshGenerator* last, const ChunkMeshJob& job) const override;
    void GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const override;
};

struct TrackMeshGeneratorFactory {
    static int GetSerializableType(const TrackMeshGenerator& generator) { return static_cast<int>(generator.Type()); }
    /// A new generator of that type; the base, of type None, for any other id.
    static std::shared_ptr<TrackMeshGenerator> GetGenerator(int type);
    static std::shared_ptr<TrackMeshGenerator> GetInstance(int type) { return GetGenerator(type); }
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
