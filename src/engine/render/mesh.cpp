/*
 * Finds meshes inside model files and keeps the lists of those built or changed at run time. The
 * list setters go through Assign, which copies the data and raises the version. Order matters for
 * what is derived: vertices come before the skin and the normals, and normals and texture
 * coordinates before the tangents.
 */
#include "engine/render/mesh.h"

#include "engine/base/log.h"
#include "engine/render/model_file.h"

namespace vallundo {
namespace {

struct MeshPath {
    std::string_view file;
    std::string_view node;  ///< Empty for the first with a mesh.
};

// Cuts at the first colon: "Models/a:Arm" gives the file "Models/a" and the node "Arm". Both are
// views into `path` and live no longer than its text.
MeshPath SplitPath(std::string_view path) {
    const std::size_t colon = path.find(':');
    return colon == std::string_view::npos ? MeshPath{path, {}}
                                           : MeshPath{path.substr(0, colon), path.substr(colon + 1)};
}

// A node without a mesh is passed over even if its name fits, so a later one of that name can
// still be found.
std::shared_ptr<Mesh> FindShape(const ModelFile& model, std::string_view nodeName) {
    for (const ModelFile::Node& node : model.Nodes) {
        if (node.Shape && (nodeName.empty() || node.Name == nodeName)) {
            return node.Shape;
        }
    }
    return nullptr;
}

/// Unlike Normalized it keeps the direction of a very short vector: a small triangle's area is tiny.
Vec3 UnitOrZero(Vec3 vector) {
    const float length = Length(vector);
    return length > 0.0f ? vector / length : ZERO;
}

}  // namespace

bool Mesh::Exists(std::string_view path) {
    const MeshPath parts = SplitPath(path);
    if (!ModelFile::Exists(parts.file)) {
        return false;
    }
    const auto model = ModelFile::Load(parts.file);
    return !model || FindShape(**model, parts.node) != nullptr;  // Load reports a damaged file.
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
    const MeshPath parts = SplitPath(path);
    const auto model = ModelFile::Load(parts.file);
    if (!model) {
        Log::Error("{}", model.Error().Message);
        return nullptr;
    }
    std::shared_ptr<Mesh> mesh = FindShape(**model, parts.node);
    if (!mesh) {
        Log::Error("There is no mesh '{}'", path);
    }
    return mesh;
}

template <class T>
void Mesh::Assign(std::vector<T>& list, std::span<const T> values) {
    // A list with room for 100 that gets 150 values reserves 300; an empty one is not given this
    // extra room.
    if (values.size() > list.capacity() && !list.empty()) {
        list.reserve(values.size() * 2);  // One that has grown will grow again.
    }
    // Handed a view of its own start, the list is only cut to length, as `assign` must not read
    // from the vector it overwrites.
    if (values.data() == list.data()) {
        list.resize(values.size());
    } else {
        list.assign(values.begin(), values.end());
    }
    ++version;
}

template <class Visit>
void Mesh::ForEachTriangle(Visit&& visit) const {
    for (const std::vector<int>& indices : submeshes) {
        // One or two indices left over at the end are ignored: 7 indices make two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto [lowest, highest] = std::minmax({indices[i], indices[i + 1], indices[i + 2]});
            if (lowest >= 0 && highest < VertexCount()) {
                visit(indices[i], indices[i + 1], indices[i + 2]);
            }
        }
    }
}

void Mesh::SetVertices(std::span<const Vec3> values) {
    Assign(vertices, values);
    // Starting from zero would pull the origin into the box: vertices from x = 2 to 4 would get
    // one from 0 to 4.
    Vec3 min = vertices.empty() ? ZERO : vertices.front();
    Vec3 max = min;
    for (const Vec3& vertex : vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    bounds = Bounds::FromMinMax(min, max);
}

void Mesh::SetNormals(std::span<const Vec3> values) {
    Assign(normals, values);
}

void Mesh::SetTangents(std::span<const Vec4> values) {
    Assign(tangents, values);
}

void Mesh::SetUvs(std::span<const Vec2> values) {
    Assign(uvs, values);
}

void Mesh::SetColors(std::span<const Color32> values) {
    Assign(colors, values);
}

void Mesh::SetSubmeshCount(int count) {
    submeshes.resize(std::max(count, 0));
    ++version;
}

const std::vector<int>& Mesh::Triangles(int submesh) const {
    static const std::vector<int> NONE;
    return submesh >= 0 && submesh < SubmeshCount() ? submeshes[submesh] : NONE;
}

void Mesh::SetTriangles(std::span<const int> indices, int submesh) {
    // Setting submesh 2 of a mesh with one makes three, the middle one empty. The version rises
    // here and again in Assign, so compare it for a difference, not for a step of one.
    SetSubmeshCount(std::max(SubmeshCount(), submesh + 1));
    Assign(submeshes[submesh], indices);
}

std::vector<int> Mesh::AllTriangles() const {
    std::vector<int> all;
    for (const std::vector<int>& indices : submeshes) {
        all.insert(all.end(), indices.begin(), indices.end());
    }
    return all;
}

void Mesh::SetSkin(std::span<const BoneWeights> weights, std::span<const Mat4> poses) {
    Assign(skin, weights);
    Assign(bindPoses, poses);
    // Negative extents mark a bone that has no vertex yet. The first one replaces the mark by a
    // box of no size, which Encapsulate then widens.
    boneBounds.assign(poses.size(), {ZERO, -ONE});
    for (std::size_t vertex = 0; vertex < std::min(skin.size(), vertices.size()); ++vertex) {
        for (int i = 0; i < Vec4::length(); ++i) {
            // An unused slot names a bone too, 0 by default, and would stretch that bone's box.
            if (skin[vertex].Weights[i] <= 0.0f) {
                continue;
            }
            const int bone = skin[vertex].Bones[i];
            const Vec3 point = bindPoses[bone] * Vec4(vertices[vertex], 1.0f);
            if (boneBounds[bone].Extents.x < 0.0f) {
                boneBounds[bone] = {point, ZERO};
            }
            boneBounds[bone].Encapsulate(point);
        }
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), ZERO);
    ForEachTriangle([this](int a, int b, int c) {
        // Its length is twice the triangle's area, so in the sum a large triangle turns the normal
        // more than a small one.
        const Vec3 byArea = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        for (const int corner : {a, b, c}) {
            normals[corner] += byArea;
        }
    });
    std::ranges::transform(normals, normals.begin(), UnitOrZero);
    ++version;
}

void Mesh::RecalculateTangents() {
    if (normals.size() < vertices.size() || uvs.size() < vertices.size()) {
        return;
    }
    // The sum of the directions of growing u, and in w a vote on the handedness.
    tangents.assign(vertices.size(), Vec4());
    ForEachTriangle([this](int a, int b, int c) {
        const Vec2 uvToB = uvs[b] - uvs[a];
        const Vec2 uvToC = uvs[c] - uvs[a];
        // Negative where the texture is mirrored. With a at the origin and uv (0, 0), b at (1, 0,
        // 0) with uv (-1, 0) and c at (0, 1, 0) with uv (0, 1), turn is -1 and alongU is (-1, 0,
        // 0), the way u grows.
        const float turn = Sign(uvToB.x * uvToC.y - uvToC.x * uvToB.y);
        const Vec3 alongU = ((vertices[b] - vertices[a]) * uvToC.y - (vertices[c] - vertices[a]) * uvToB.y) * turn;
        for (const int corner : {a, b, c}) {
            tangents[corner] += Vec4(alongU, turn);
        }
    });
    for (std::size_t i = 0; i < tangents.size(); ++i) {
        tangents[i] = Vec4(UnitOrZero(ProjectOnPlane(tangents[i], normals[i])), Sign(tangents[i].w));
    }
    ++version;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uvs.clear();
    colors.clear();
    // The submeshes stay, each without indices, so their count is unchanged.
    for (std::vector<int>& indices : submeshes) {
        indices.clear();
    }
    skin.clear();
    bindPoses.clear();
    boneBounds.clear();
    bounds = {};
    ++version;
}

}  // namespace vallundo
