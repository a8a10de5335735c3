/*
 * Copies a mesh's vertices with the stretch applied, gathers its usable faces and lays a binary
 * tree of boxes over them in one flat array. The order in Build matters: faces are checked against
 * the vertices, and the boxes are made from both. Nodes refer to faces by position alone, so the
 * faces must not change afterwards.
 */
#include "engine/physics/geometry/triangle_tree.h"

#include <bit>

#include "engine/render/mesh.h"

namespace vallundo {

void TriangleTree::Build(const Mesh& mesh, const Mat3& stretch) {
    vertices = mesh.Vertices();
    for (Vec3& vertex : vertices) {
        vertex = stretch * vertex;
    }
    faces.clear();
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
        AddFaces(mesh.Triangles(submesh), glm::determinant(stretch) < 0.0f);
    }
    BuildNodes();
}

void TriangleTree::AddFaces(const std::vector<int>& indices, bool mirrored) {
    constexpr float LEAST_DOUBLE_AREA = 1e-8f;
    const auto isVertex = [this](int index) { return index >= 0 && index < Count(vertices); };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Mirroring turns the winding round; swapping two corners turns it back.
        const Face face{indices[i], indices[i + (mirrored ? 2 : 1)], indices[i + (mirrored ? 1 : 2)]};
        if (!std::ranges::all_of(face, isVertex)) {
            continue;
        }
        const Vec3 corner = vertices[face[0]];
        if (LengthSquared(Cross(vertices[face[1]] - corner, vertices[face[2]] - corner)) > Square(LEAST_DOUBLE_AREA)) {
            faces.push_back(face);
        }
    }
}

void TriangleTree::BuildNodes() {
    // Rounded up to a power of two: 9 faces need 3 leaves and get 4, at nodes 4 to 7. The spare
    // leaf keeps its inverted box, which adds nothing when joined.
    firstLeaf = std::bit_ceil((faces.size() + FACES_PER_LEAF - 1) / FACES_PER_LEAF);
    nodes.assign(firstLeaf * 2, Node());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        Node& leaf = nodes[firstLeaf + i / FACES_PER_LEAF];
        leaf = leaf.Joined(BoxOf(faces[i]));
    }
    // Backward, so that both children are done before their parent.
    for (std::size_t node = firstLeaf - 1; node >= ROOT; --node) {
        nodes[node] = nodes[node * 2].Joined(nodes[node * 2 + 1]);
    }
}

TriangleTree::Node TriangleTree::BoxOf(const Face& face) const {
    const Vec3 a = vertices[face[0]];
    const Vec3 b = vertices[face[1]];
    const Vec3 c = vertices[face[2]];
    return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
}

}  // namespace vallundo
