#include "track/meshes/mesh_builder.h"

#include "engine/render/mesh.h"

namespace vallundo {
namespace {

constexpr int FLOOR_ROW_SIZE = 4;

Vec4 TangentAlong(Vec3 from, Vec3 to) {
    return {Normalized(to - from), 0.0f};
}

}  // namespace

void MeshBuilder::CreateNewMesh() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    tangents.clear();
    sidewallConnectors.clear();
    trackEndOffset = 0;
    mergeSidewall = false;
}

void MeshBuilder::StartStrip(Strip kind) {
    strip = kind;
    stripStart = Count(vertices);
    mergeSidewall = mergeSidewall || kind == Strip::SharedQuads4 || kind == Strip::SidewallHill;
}

void MeshBuilder::AddCorner(const Corner& corner, Color32 color) {
    vertices.push_back(corner.Position);
    uvs.push_back(corner.Uv);
    colors.push_back(color);
}

void MeshBuilder::AddRow(std::initializer_list<Corner> row, Color32 color) {
    const int first = Count(vertices);
    for (const Corner& corner : row) {
        AddCorner(corner, color);
    }
    NoteSeams(first);
    if (first > stripStart) {
        JoinRow(first, Count(row));
    }
}

void MeshBuilder::JoinRow(int first, int size) {
    const bool isTwoPairs = strip == Strip::SidewallWall || strip == Strip::SidewallHill;
    for (int column = 0; column + 1 < size; column += isTwoPairs ? 2 : 1) {
        const int here = first + column;
        const int before = here - size;
        triangles.insert(triangles.end(), {before + 1, before, here, here, here + 1, before + 1});
    }
    // A strip's first row has had no direction so far, and takes this one too.
    tangents.resize(vertices.size(), TangentAlong(vertices[first - size], vertices[first]));
}

void MeshBuilder::NoteSeams(int first) {
    const int last = Count(vertices) - 1;
    if (strip == Strip::DefaultTrack) {
        trackEndOffset += FLOOR_ROW_SIZE;
    }
    if (strip == Strip::DefaultTrack || strip == Strip::SharedQuads4) {
        sidewallConnectors.insert(sidewallConnectors.end(), {first, last});
    } else if (strip == Strip::SidewallHill) {
        sidewallConnectors.insert(sidewallConnectors.end(), {first + 1, last - 1});
    }
}

void MeshBuilder::AddQuadNCT(const std::array<Corner, 4>& corners, Color32 color, TriangleOrder order) {
    const int first = Count(vertices);
    for (int i = 0; i < Count(corners); ++i) {
        AddCorner(corners[i], color);
        const int edge = std::min(i, 2);
        tangents.push_back(TangentAlong(corners[edge].Position, corners[edge + 1].Position));
    }
    if (order == TriangleOrder::Clockwise) {
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    } else {
        triangles.insert(triangles.end(), {first + 2, first + 1, first, first, first + 3, first + 2});
    }
}

void MeshBuilder::SetTrackNormalEndpoints(Vec3 start, Vec3 end) {
    startNormal = Normalized(start);
    endNormal = Normalized(end);
}

void MeshBuilder::GetMesh(Mesh& mesh, bool surfaceShading) {
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUvs(uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);
    if (!surfaceShading) {
        return;
    }
    mesh.RecalculateNormals();
    normals = mesh.Normals();
    tangents.resize(vertices.size());
    SmoothTrackEndpoints();
    WeldSidewall();
    mesh.SetNormals(normals);
    mesh.SetTangents(tangents);
}

void MeshBuilder::SmoothTrackEndpoints() {
    std::fill_n(normals.begin(), std::min(FLOOR_ROW_SIZE, Count(normals)), startNormal);
    if (trackEndOffset > FLOOR_ROW_SIZE) {
        std::fill_n(normals.begin() + trackEndOffset - FLOOR_ROW_SIZE, FLOOR_ROW_SIZE, endNormal);
    }
}

void MeshBuilder::WeldSidewall() {
    if (!mergeSidewall) {
        return;
    }
    const std::size_t half = sidewallConnectors.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const int floor = sidewallConnectors[i];
        const int wall = sidewallConnectors[i + half];
        normals[floor] = normals[wall] = Normalized(normals[floor] + normals[wall]);
        tangents[floor] = tangents[wall] = Normalized(tangents[floor] + tangents[wall]);
    }
}

}  // namespace vallundo
