/*
 * Gathers rows of corners into flat lists and turns them into a mesh. A chunk begins with
 * CreateNewMesh or ReuseMesh; a strip then goes through StartRow once and AddRow for each further
 * row, with a MeshRowKind saying how its columns join and which vertices lie on the seam. GetMesh
 * fills the mesh from the lists and, when shading is wanted, corrects the computed normals and
 * welds the seams. Rows find each other by vertex index alone, so the order of calls decides the
 * result.
 */
#include "track/meshes/mesh_builder.h"

#include "engine/base/log.h"
#include "engine/render/mesh.h"

namespace vallundo {

/// How a kind of row is joined to the one before, and which of its points lie on the seam with the floor.
struct MeshRowKind {
    int columnStep = 1;           ///< 2 joins the columns in separate pairs.
    int seamInset = -1;           ///< The seam points' distance from the row's ends; -1 for none.
    bool isFloor = false;         ///< Counted in `trackEndOffset`.
    bool mergesSidewall = false;  ///< Its seams are welded with the floor's.
};

namespace {

constexpr int FLOOR_ROW_SIZE = 4;

constexpr MeshRowKind DEFAULT_TRACK{.columnStep = 1, .seamInset = 0, .isFloor = true};
constexpr MeshRowKind SHARED_QUADS_4{.columnStep = 1, .seamInset = 0, .mergesSidewall = true};
constexpr MeshRowKind SIDEWALL_WALL{.columnStep = 2};
constexpr MeshRowKind SIDEWALL_HILL{.columnStep = 2, .seamInset = 1, .mergesSidewall = true};
constexpr MeshRowKind SHARED_QUADS_1{};

Vec4 TangentAlong(Vec3 from, Vec3 to) {
    return MeshBuilder::GetTangent(Normalized(to - from));
}

/// Gives each floor seam vertex and the sidewall vertex paired with it their common direction.
template <typename Direction>
void WeldSeams(std::span<const int> connectors, std::vector<Direction>& directions) {
    // The first half holds the floor's seam vertices and the second half the sidewall's, so both
    // need the same number of rows. Two floor rows give 0, 3, 4, 7; a hill strip from vertex 8
    // adds 9, 10, 13, 14, and 0 is welded with 9, 3 with 10 and so on.
    const std::size_t half = connectors.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const int floor = connectors[i];
        const int wall = connectors[i + half];
        directions[floor] = directions[wall] = Normalized(directions[floor] + directions[wall]);
    }
}

}  // namespace

void MeshBuilder::CreateNewMesh() {
    ReuseMesh(nullptr);
}

void MeshBuilder::ReuseMesh(std::shared_ptr<Mesh> reused) {
    mesh = std::move(reused);
    if (mesh) {
        mesh->Clear();
    }
    // The normals are not cleared, as GetMesh replaces them before use. The two end normals stay
    // too, until SetTrackNormalEndpoints is called again.
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    tangents.clear();
    sidewallConnectors.clear();
    sidewallVertexOffset = 0;
    trackEndOffset = 0;
    mergeSidewall = false;
}

void MeshBuilder::StartDefaultTrack(const Row<4>& row, Color32 color) {
    StartRow(DEFAULT_TRACK, row, color);
}

void MeshBuilder::AddDefaultTrack(const Row<4>& row, Color32 color) {
    AddRow(DEFAULT_TRACK, row, color);
}

void MeshBuilder::StartSharedQuads4(const Row<5>& row, Color32 color) {
    StartRow(SHARED_QUADS_4, row, color);
}

void MeshBuilder::AddSharedQuads4(const Row<5>& row, Color32 color) {
    AddRow(SHARED_QUADS_4, row, color);
}

void MeshBuilder::StartSidewallWall(const Row<4>& row, Color32 color) {
    StartRow(SIDEWALL_WALL, row, color);
}

void MeshBuilder::AddSidewallWall(const Row<4>& row, Color32 color) {
    AddRow(SIDEWALL_WALL, row, color);
}

void MeshBuilder::StartSidewallHill(const Row<4>& row, Color32 color) {
    StartRow(SIDEWALL_HILL, row, color);
}

void MeshBuilder::AddSidewallHill(const Row<4>& row, Color32 color) {
    AddRow(SIDEWALL_HILL, row, color);
}

void MeshBuilder::StartSharedQuads1(const Row<2>& row, Color32 color) {
    StartRow(SHARED_QUADS_1, row, color);
}

void MeshBuilder::AddSharedQuads1(const Row<2>& row, Color32 color) {
    AddRow(SHARED_QUADS_1, row, color);
}

void MeshBuilder::StartRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color) {
    mergeSidewall = mergeSidewall || kind.mergesSidewall;
    // AddRow compares with this to find the strip's second row. A strip left at one row stays
    // without tangents, and GetMesh then sets none for the whole mesh.
    sidewallVertexOffset = Count(vertices);
    AppendRow(kind, row, color);
}

void MeshBuilder::AddRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color) {
    const int first = Count(vertices);
    const int size = Count(row);
    AppendRow(kind, row, color);
    JoinToPreviousRow(kind, first, size);
    // Along the strip; its starting row has had no direction so far, and takes this one too.
    const Vec4 tangent = TangentAlong(vertices[first - size], vertices[first]);
    // For a strip of four-wide rows from vertex 8, the row at 12 adds eight tangents and the row
    // at 16 adds four, which keeps the list in step with the vertices.
    if (first - size == sidewallVertexOffset) {
        tangents.insert(tangents.end(), size, tangent);
    }
    tangents.insert(tangents.end(), size, tangent);
}

void MeshBuilder::AppendRow(const MeshRowKind& kind, std::span<const Corner> row, Color32 color) {
    const int first = Count(vertices);
    for (const Corner& corner : row) {
        vertices.push_back(corner.Position);
        uvs.push_back(corner.Uv);
        colors.push_back(color);
    }
    if (kind.isFloor) {
        trackEndOffset += FLOOR_ROW_SIZE;
    }
    if (kind.seamInset >= 0) {
        const int last = Count(vertices) - 1;
        // A five-wide row from vertex 8 with inset 0 gives 8 and 12; a four-wide one with inset 1
        // gives 9 and 10.
        sidewallConnectors.insert(sidewallConnectors.end(), {first + kind.seamInset, last - kind.seamInset});
    }
}

void MeshBuilder::JoinToPreviousRow(const MeshRowKind& kind, int first, int size) {
    // A step of 2 skips the quad between the middle points, so four-wide rows become two separate
    // bands.
    for (int column = 0; column + 1 < size; column += kind.columnStep) {
        const int here = first + column;
        // Corners are matched by index, so the previous row must have the same size and lie
        // directly before this one in the vertex list.
        const int before = here - size;
        triangles.insert(triangles.end(), {before + 1, before, here, here, here + 1, before + 1});
    }
}

void MeshBuilder::AddQuadNCT(const Row<4>& corners, Color32 color, TriangleOrder order) {
    const int first = Count(vertices);
    for (int i = 0; i < Count(corners); ++i) {
        vertices.push_back(corners[i].Position);
        uvs.push_back(corners[i].Uv);
        colors.push_back(color);
        // The last two corners share the edge from 2 to 3, since there is no corner 4 to point to.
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

std::shared_ptr<Mesh> MeshBuilder::GetMesh(bool surfaceShading) {
    std::shared_ptr<Mesh> finished = mesh ? std::move(mesh) : std::make_shared<Mesh>();
    mesh = nullptr;
    finished->SetVertices(vertices);
    finished->SetUvs(uvs);
    finished->SetColors(colors);
    finished->SetTriangles(triangles);
    if (surfaceShading) {
        // Normals are computed from the triangles, so those are set first. The end rows are
        // overwritten before welding, so that the sidewall blends with the fixed normals and not
        // with the computed ones.
        finished->RecalculateNormals();
        normals = finished->Normals();
        SmoothTrackEndpoints();
        MergeSidewallNormals();
        SmoothSidewallTangents();
        finished->SetNormals(normals);
        if (tangents.size() == vertices.size()) {
            finished->SetTangents(tangents);
        }
    }
    // Makes IsEmpty true again. Tangents, seam vertices and the floor's end stay until
    // CreateNewMesh or ReuseMesh, one of which has to come before the next strip.
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    return finished;
}

void MeshBuilder::SmoothTrackEndpoints() {
    std::fill_n(normals.begin(), std::min(FLOOR_ROW_SIZE, Count(normals)), startNormal);
    // A single floor row keeps the start normal. Three rows give an offset of 12, so vertices 8 to
    // 11 take the end normal.
    if (trackEndOffset > FLOOR_ROW_SIZE) {
        std::fill_n(normals.begin() + trackEndOffset - FLOOR_ROW_SIZE, FLOOR_ROW_SIZE, endNormal);
    }
}

bool MeshBuilder::HasEvenSidewallConnectors() const {
    if (sidewallConnectors.size() % 2 != 0) {
        Log::Warning("Missing sidewall vertices to merge: {}", sidewallConnectors.size());
        return false;
    }
    return true;
}

void MeshBuilder::MergeSidewallNormals() {
    // The flag matters because the floor records its seams whatever follows: with no sidewall to
    // match, two floor rows would have vertex 0 welded with vertex 4.
    if (HasEvenSidewallConnectors() && mergeSidewall) {
        WeldSeams(sidewallConnectors, normals);
    }
}

void MeshBuilder::SmoothSidewallTangents() {
    // Rows lay a tangent for every vertex; anything else has none to weld.
    const bool hasTangents = tangents.size() == vertices.size();
    if (mergeSidewall && hasTangents && sidewallConnectors.size() >= 2 && HasEvenSidewallConnectors()) {
        WeldSeams(sidewallConnectors, tangents);
    }
}

}  // namespace vallundo
