#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/render/gl/gpu_object.h"

namespace vallundo {

/// The bones that move one vertex. The weights add up to 1; a bone is an index into the mesh's bind poses.
struct BoneWeights {
    std::array<std::uint8_t, 4> Bones{};
    Vec4 Weights;
};

/// Triangles, loaded from a model or built at run time. Its data stays readable, and goes to the driver when it is
/// next drawn. The setters copy, and allocate only when a list outgrows what it held before.
///
/// A list that is shorter than the vertices counts as absent: colours are then white, and normals zero, which the
/// shaders light as level ground. A submesh with an index beyond the vertices is not drawn.
class Mesh {
public:
    /// "Models/Group/name" is a model's first mesh, "Models/Group/name:Node" that node's.
    static bool Exists(std::string_view path);
    /// Shared by all who load it. Null, with a logged error, when it is missing or damaged.
    static std::shared_ptr<Mesh> Load(std::string_view path);

    std::string Name;

    int VertexCount() const { return Count(vertices); }
    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<Vec3>& Normals() const { return normals; }
    /// Along growing u; w is the sign of the bitangent.
    const std::vector<Vec4>& Tangents() const { return tangents; }
    /// v = 1 is the texture's top.
    const std::vector<Vec2>& Uvs() const { return uvs; }
    const std::vector<Color32>& Colors() const { return colors; }

    /// Also recalculates the bounds, around all vertices, used or not.
    void SetVertices(std::span<const Vec3> values);
    void SetNormals(std::span<const Vec3> values);
    void SetTangents(std::span<const Vec4> values);
    void SetUvs(std::span<const Vec2> values);
    void SetColors(std::span<const Color32> values);

    /// A renderer draws submesh n with its material n.
    int SubmeshCount() const { return Count(submeshes); }
    void SetSubmeshCount(int count);
    /// Three indices for each triangle, clockwise seen from its front. Empty for a submesh that there is not.
    const std::vector<int>& Triangles(int submesh = 0) const;
    /// Adds submeshes as needed.
    void SetTriangles(std::span<const int> indices, int submesh = 0);
    /// Of all submeshes, in their order.
    std::vector<int> AllTriangles() const;

    const std::vector<BoneWeights>& Skin() const { return skin; }
    /// For each bone, from the mesh's space into the bone's.
    const std::vector<Mat4>& BindPoses() const { return bindPoses; }
    /// For each bone, the box in its own space around the vertices that it moves; negative extents when none.
    const std::vector<Bounds>& BoneBounds() const { return boneBounds; }
    /// After the vertices. Every bone that has weight must have a bind pose.
    void SetSkin(std::span<const BoneWeights> weights, std::span<const Mat4> poses);

    const Bounds& LocalBounds() const { return bounds; }
    void SetLocalBounds(const Bounds& box) { bounds = box; }

    /// Smooth across shared vertices; a vertex of no triangle gets zero.
    void RecalculateNormals();
    /// Needs normals and texture coordinates.
    void RecalculateTangents();
    /// Empties every list and keeps its memory.
    void Clear();

    /// Grows with every change, for those who keep something made from the mesh.
    std::uint32_t Version() const { return version; }

private:
    friend class Device;

    /// What the driver holds of the mesh.
    struct Uploaded {
        struct Range {
            int First = 0;
            int Count = 0;
        };

        GpuObject Layout{GpuObject::Kind::VertexArray};
        GpuObject Vertices{GpuObject::Kind::Buffer};
        GpuObject Indices{GpuObject::Kind::Buffer};
        std::vector<Range> Submeshes;
        std::uint32_t Version = 0;
    };

    template <class T>
    void Assign(std::vector<T>& list, std::span<const T> values);
    /// Calls `visit(a, b, c)` for each triangle whose indices are all in range.
    template <class Visit>
    void ForEachTriangle(Visit&& visit) const;

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<std::vector<int>> submeshes;
    std::vector<BoneWeights> skin;
    std::vector<Mat4> bindPoses;
    std::vector<Bounds> boneBounds;
    Bounds bounds;
    std::uint32_t version = 0;
    mutable Uploaded uploaded;
};

}  // namespace vallundo
