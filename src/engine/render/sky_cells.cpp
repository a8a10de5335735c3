/*
 * Draws a sky mesh by the cells of direction that the view may see. Draw cuts the mesh only when
 * it is another or its version has changed, then works out a mask of visible cells and rebuilds
 * the triangle list only when that mask differs from the last one. The vertices stay as the cut
 * left them, so turning the camera changes indices alone.
 */
#include "engine/render/sky_cells.h"

#include "engine/render/gl/device.h"
#include "engine/render/view.h"

namespace vallundo {
namespace {

constexpr int BEARINGS = 16;
/// Degrees of elevation at which the bands of cells meet.
constexpr std::array BAND_TOPS{-10.0f, 8.0f, 30.0f, 90.0f};
// 16 bearings by 4 bands make 64 cells, which fills the mask exactly; a finer cut needs a wider
// mask.
constexpr int CELLS = BEARINGS * static_cast<int>(BAND_TOPS.size());
static_assert(CELLS <= 64, "a cell needs a bit of the mask");

// Straight along +z the bearing is PI, half a turn, so column 8; elevation 0 lies above -10 but
// not above 8, so band 1, and the cell is 1 * 16 + 8 = 24.
int CellOf(Vec3 direction) {
    const float bearing = std::atan2(direction.x, direction.z) + PI;
    // atan2 can answer PI itself, which would give column 16, one past the last.
    const int column = std::min(static_cast<int>(bearing / (2.0f * PI) * BEARINGS), BEARINGS - 1);
    const float elevation = glm::degrees(std::asin(Clamp(direction.y, -1.0f, 1.0f)));
    int band = 0;
    while (band + 1 < Count(BAND_TOPS) && elevation > BAND_TOPS[band]) {
        ++band;
    }
    return band * BEARINGS + column;
}

}  // namespace

void SkyCells::Draw(const std::shared_ptr<Mesh>& sky, const Material& material, const View& view) {
    if (cutMesh.lock() != sky || sky->Version() != cutVersion) {
        cutMesh = sky;
        Cut(*sky);
    }
    const std::uint64_t cells = CellsInView(view);
    if (cells != shownCells) {
        ShowCells(*sky, cells);
    }
    if (!shownTriangles.empty()) {
        Device::DrawInPlace(shown, material);
    }
}

void SkyCells::Cut(const Mesh& sky) {
    cutVersion = sky.Version();
    // Even an equal mask must rebuild the list after a cut, since the triangles behind it may
    // differ.
    shownCells.reset();
    shown.Clear();
    shown.SetVertices(sky.Vertices());
    shown.SetNormals(sky.Normals());
    shown.SetUvs(sky.Uvs());
    shown.SetColors(sky.Colors());

    const std::vector<Vec3>& points = sky.Vertices();
    float farthest = TINY_LENGTH;
    for (const Vec3& point : points) {
        farthest = std::max(farthest, Length(point));
    }
    // A negative extent marks a cell without triangles; its first corner replaces the box, and
    // CellsInView skips those left.
    cellBoxes.assign(CELLS, {ZERO, -ONE});
    cellOfTriangle.clear();
    const std::vector<int>& triangles = sky.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 a = points[triangles[i]], b = points[triangles[i + 1]], c = points[triangles[i + 2]];
        // A triangle belongs whole to the cell of its middle, so a box may reach beyond its cell's
        // edges.
        const int cell = CellOf(Normalized(a + b + c));
        cellOfTriangle.push_back(cell);
        for (const Vec3& corner : {a, b, c}) {
            Bounds& box = cellBoxes[cell];
            if (box.Extents.x < 0.0f) {
                box = {corner / farthest, ZERO};
            }
            box.Encapsulate(corner / farthest);
        }
    }
}

std::uint64_t SkyCells::CellsInView(const View& view) const {
    // The sky stands around the eye, and the view's sides pass through it: a cell that is scaled to lie between the
    // near and the far clip is in view just where the sky's own would be.
    const float scale = view.FarClip / 2.0f;
    std::uint64_t cells = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
        const Bounds& box = cellBoxes[cell];
        if (box.Extents.x >= 0.0f && view.Sees({Vec3(view.Position) + box.Center * scale, box.Extents * scale})) {
            cells |= std::uint64_t{1} << cell;
        }
    }
    return cells;
}

void SkyCells::ShowCells(const Mesh& sky, std::uint64_t cells) {
    shownCells = cells;
    shownTriangles.clear();
    const std::vector<int>& triangles = sky.Triangles();
    for (std::size_t triangle = 0; triangle < cellOfTriangle.size(); ++triangle) {
        if ((cells >> cellOfTriangle[triangle] & 1) != 0) {
            const auto first = triangles.begin() + static_cast<std::ptrdiff_t>(triangle * 3);
            shownTriangles.insert(shownTriangles.end(), first, first + 3);
        }
    }
    shown.SetTriangles(shownTriangles);
}

}  // namespace vallundo
