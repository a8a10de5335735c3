#pragma once

#include <map>
#include <memory>
#include <string>

#include "track/meshes/chunk_mesh_job.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

enum class SidewallMeshGeneratorType { None = 0, Wall = 1, Cave = 2, Empty = 3, Hill = 4 };

/// Lays what lies beside and above a chunk's floor. It keeps no state, so all copies of a chunk share one.
class SidewallMeshGenerator : public IDataSerializable {
public:
    float probability = 1.0f;  ///< Stored only.

    virtual SidewallMeshGeneratorType Type() const { return SidewallMeshGeneratorType::None; }
    /// What holds a rider in. A cliff's faces do not.
    virtual bool HasLeftWall() const { return false; }
    bool HasRightWall() const { return HasLeftWall(); }
    virtual bool HasCeiling() const { return false; }
    void Serialize(DataSerializer& serializer) override;

    /// Closes the last chunk's sidewall, opens this one and lays it. The texture runs on from one of the same type.
    void GenerateMesh(const ChunkMeshJob& job) const;

private:
    /// Both are given the new chunk's job, and do their work at its first row.
    virtual void OnEndGeneratorType(const SidewallMeshGenerator& /*next*/, const ChunkMeshJob&) const {}
    virtual void OnStartGeneratorType(const SidewallMeshGenerator& /*last*/, const ChunkMeshJob&) const {}
    /// Lays the strip, the texture going on from `run`.
    virtual void GenerateMesh(const ChunkMeshJob&, TextureRun& /*run*/) const {}
};

/// Cliff faces that fall away from both edges.
class SidewallMeshGeneratorWall final : public SidewallMeshGenerator {
public:
    float sideWallHeight = 200.0f;

    SidewallMeshGeneratorType Type() const override { return SidewallMeshGeneratorType::Wall; }
    void Serialize(DataSerializer& serializer) override;

private:
    void OnEndGeneratorType(const SidewallMeshGenerator& next, const ChunkMeshJob& job) const override;
    void OnStartGeneratorType(const SidewallMeshGenerator& last, const ChunkMeshJob& job) const override;
    void GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const override;

    bool IsSameCliff(const SidewallMeshGenerator& other) const;
};

/// A tunnel with a pitched roof.
class SidewallMeshGeneratorCave final : public SidewallMeshGenerator {
public:
    float roofWidthPercent = 1.0f;      ///< Below 1 the walls lean in.
    float roofHeight = 5.0f;            ///< Of the ridge above the tops of the walls.
    float transitionWallSize = 400.0f;  ///< Stored only.

    SidewallMeshGeneratorType Type() const override { return SidewallMeshGeneratorType::Cave; }
    bool HasLeftWall() const override { return true; }
    bool HasCeiling() const override { return true; }
    void Serialize(DataSerializer& serializer) override;

private:
    void OnStartGeneratorType(const SidewallMeshGenerator& last, const ChunkMeshJob& job) const override;
    void GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const override;
};

class SidewallMeshGeneratorEmpty final : public SidewallMeshGenerator {
public:
    SidewallMeshGeneratorType Type() const override { return SidewallMeshGeneratorType::Empty; }
};

/// Slopes that rise from both edges.
class SidewallMeshGeneratorHill final : public SidewallMeshGenerator {
public:
    float sidewallLength = 200.0f;        ///< Metres up the slope; blends in from the last chunk's.
    float sidewallAngle = 15.0f;          ///< Degrees; does not blend.
    float transitionWallHeight = 200.0f;  ///< Stored only.

    SidewallMeshGeneratorType Type() const override { return SidewallMeshGeneratorType::Hill; }
    bool HasLeftWall() const override { return true; }
    void Serialize(DataSerializer& serializer) override;

private:
    void GenerateMesh(const ChunkMeshJob& job, TextureRun& run) const override;

    /// The top of the slope on the left (`side` -1) or the right (1).
    Vec3 Crest(const TrackPoint& point, float side, float length) const;
};

struct SidewallMeshGeneratorFactory {
    static int GetSerializableType(const SidewallMeshGenerator& sidewall) { return static_cast<int>(sidewall.Type()); }
    /// A new generator of that type; the base, of type None, for any other id.
    static std::shared_ptr<SidewallMeshGenerator> GetGenerator(int type);
    static std::shared_ptr<SidewallMeshGenerator> GetInstance(int type) { return GetGenerator(type); }
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
