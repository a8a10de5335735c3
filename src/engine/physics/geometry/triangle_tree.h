#pragma once

#include <vector>

#include "engine/physics/geometry/convex.h"

namespace vallundo {

class Mesh;

/// A mesh's triangles in a tree of boxes. Triangles that follow each other in a mesh lie near each other, so the tree
/// groups them as they come: that builds in one pass, fast enough for meshes that are streamed during the ride.
class TriangleTree {
public:
    /// Takes the triangles that have an area, with `stretch` applied. A mirroring one keeps their fronts in front.
    void Build(const Mesh& mesh, const Mat3& stretch);

    bool IsEmpty() const { return faces.empty(); }
    /// Of a tree that is not empty.
    Probe Box() const { return Probe::FromMinMax(nodes[ROOT].Min, nodes[ROOT].Max); }

    /// Calls `visit(a, b, c)` for the triangles whose boxes the probe meets.
    template <class Visit>
    void ForEachTriangle(const Probe& probe, Visit&& visit) const {
        if (!IsEmpty()) {
            Descend(ROOT, probe, visit);
        }
    }

private:
    static constexpr std::size_t ROOT = 1;
    static constexpr std::size_t FACES_PER_LEAF = 4;

    struct Node {
        Vec3 Min{UNLIMITED};
        Vec3 Max{-UNLIMITED};

        bool IsMetBy(const Probe& probe) const { return Min.x <= Max.x && probe.Meets(Min, Max); }
        Node Joined(const Node& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
    };

    using Face = std::array<int, 3>;

    void AddFaces(const std::vector<int>& indices, bool mirrored);
    void BuildNodes();
    Node BoxOf(const Face& face) const;

    template <class Visit>
    void Descend(std::size_t node, const Probe& probe, Visit& visit) const {
        if (!nodes[node].IsMetBy(probe)) {
            return;
        }
        if (node < firstLeaf) {
            Descend(node * 2, probe, visit);
            Descend(node * 2 + 1, probe, visit);
            return;
        }
        const std::size_t first = (node - firstLeaf) * FACES_PER_LEAF;
        for (std::size_t i = first; i < std::min(first + FACES_PER_LEAF, faces.size()); ++i) {
            if (BoxOf(faces[i]).IsMetBy(probe)) {
                visit(vertices[faces[i][0]], vertices[faces[i][1]], vertices[faces[i][2]]);
            }
        }
    }

    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<Node> nodes;  ///< Node n holds nodes 2n and 2n + 1.
    std::size_t firstLeaf = ROOT;
};

}  // namespace vallundo
