#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace vallundo {

class Mesh;

/// Gathers a chunk's geometry strip by strip and turns it into one mesh. A strip is rows of points laid across the
/// track, each joined to the one before by quads. The floor comes first, then the sidewall. Its lists keep their
/// memory from chunk to chunk.
class MeshBuilder {
public:
    enum class Strip {
        DefaultTrack,  ///< Four points, all joined: the floor.
        SharedQuads4,  ///< Five points, all joined, the outer two on the floor's edges: a tunnel.
        SidewallWall,  ///< Two separate pairs: cliff faces.
        SidewallHill,  ///< Two separate pairs, the inner points on the floor's edges: slopes.
        SharedQuads1,  ///< One pair: water.
    };

    enum class TriangleOrder { Clockwise, Counterclockwise };

    struct Corner {
        Vec3 Position;
        Vec2 Uv;
    };

    /// Forgets the last chunk, but for its end normals.
    void CreateNewMesh();
    bool IsEmpty() const { return vertices.empty(); }

    void StartStrip(Strip kind);
    /// With as many corners as the strip has points.
    void AddRow(std::initializer_list<Corner> row, Color32 color);
    /// A quad that shares no vertex. Between strips only.
    void AddQuadNCT(const std::array<Corner, 4>& corners, Color32 color, TriangleOrder order);

    /// The normals of the floor's first and last rows, which are the same in the chunks on both sides of a seam.
    void SetTrackNormalEndpoints(Vec3 start, Vec3 end);

    /// Replaces the mesh's content. Only with `surfaceShading` does it get normals and tangents.
    void GetMesh(Mesh& mesh, bool surfaceShading);

private:
    void AddCorner(const Corner& corner, Color32 color);
    void JoinRow(int first, int size);
    void NoteSeams(int first);
    void SmoothTrackEndpoints();
    void WeldSidewall();

    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<int> sidewallConnectors;  ///< The floor's edge vertices row by row, then the sidewall's.

    Strip strip = Strip::DefaultTrack;
    int stripStart = 0;      ///< The present strip's first vertex.
    int trackEndOffset = 0;  ///< One past the floor's last vertex.
    bool mergeSidewall = false;
    Vec3 startNormal;
    Vec3 endNormal;
};

}  // namespace vallundo
