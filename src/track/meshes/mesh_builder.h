#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace vallundo {

class Mesh;
struct MeshRowKind;

/// Gathers a chunk's geometry strip by strip and turns it into one mesh. A strip is rows of points laid across the
/// track: its starting row stands alone, and each added row is joined to the one before by quads. The floor comes
/// first, then the sidewall. The lists keep their memory from chunk to chunk.
class MeshBuilder {
public:
    enum class TriangleOrder { Clockwise, Counterclockwise };

    struct Corner {
        Vec3 Position;
        Vec2 Uv;
    };
    template <std::size_t N>
    using Row = std::array<Corner, N>;

    /// Starts a chunk whose mesh GetMesh makes anew.
    void CreateNewMesh();
    /// Starts a chunk that fills this mesh again, emptied now; null is as CreateNewMesh.
    void ReuseMesh(std::shared_ptr<Mesh> reused);
    /// Forgets the mesh, and touches nothing else.
    void Clear() { mesh = nullptr; }
    /// Nothing laid since the start of the chunk or the last GetMesh.
    bool IsEmpty() const { return vertices.empty(); }

    /// The floor, all joined; its outer points are the seams with the sidewall. It must be the first strip.
    void StartDefaultTrack(const Row<4>& row, Color32 color);
    void AddDefaultTrack(const Row<4>& row, Color32 color);
    /// A tunnel, all joined, from the right edge over the roof to the left edge, which it shares with the floor.
    void StartSharedQuads4(const Row<5>& row, Color32 color);
    void AddSharedQuads4(const Row<5>& row, Color32 color);
    /// Cliff faces: two separate pairs, the left one and the right one.
    void StartSidewallWall(const Row<4>& row, Color32 color);
    void AddSidewallWall(const Row<4>& row, Color32 color);
    /// Slopes: two separate pairs whose inner points lie on the floor's edges.
    void StartSidewallHill(const Row<4>& row, Color32 color);
    void AddSidewallHill(const Row<4>& row, Color32 color);
    /// A single band: water.
    void StartSharedQuads1(const Row<2>& row, Color32 color);
    void AddSharedQuads1(const Row<2>& row, Color32 color);
    /// A quad that shares no vertex. Between strips only.
    void AddQuadNCT(const Row<4>& corners, Color32 color, TriangleOrder order);

    /// The normals of the floor's first and last rows, which are the same in the chunks on both sides of a seam.
    void SetTrackNormalEndpoints(Vec3 start, Vec3 end);

    /// A direction as a tangent, as it stands (not normalized); w is always 0.
    static Vec4 GetTangent(Vec3 direction) { return {direction, 0.0f}; }

    /// The finished mesh, which the next chunk starts afresh. Only with `surfaceShading` does it get normals and
    /// tangents, welded along the seams of the floor and its sidewall.
    std::shared_ptr<Mesh> GetMesh(bool surfaceShading);

private:
    void StartRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color);
    void AddRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color);
    void AppendRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color);
    void JoinToPreviousRow(const MeshRowKind& kind, int first, int size);
    void SmoothTrackEndpoints();
    void MergeSidewallNormals();
    void SmoothSidewallTangents();
    /// Logs a warning when they do not pair up.
    bool HasEvenSidewallConnectors() const;

    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<int> sidewallConnectors;  ///< The floor's edge vertices row by row, then the sidewall's.

    std::shared_ptr<Mesh> mesh;    ///< To be filled; null to make one.
    int sidewallVertexOffset = 0;  ///< The first vertex of the strip being laid.
    int trackEndOffset = 0;        ///< One past the floor's last vertex.
    bool mergeSidewall = false;    ///< A strip that shares the floor's edges was laid.
    Vec3 startNormal;
    Vec3 endNormal;
};

}  // namespace vallundo
