#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/render/mesh.h"

namespace vallundo {

class Material;
struct View;

/// A sky mesh, which stands around the camera, cut into cells of bearing and elevation, so that a camera draws the
/// cells that it may see and not the sky behind it. What is drawn keeps the mesh's order of triangles.
class SkyCells {
public:
    /// One call, for the cells in view. The mesh is cut anew when it is another or has changed.
    void Draw(const std::shared_ptr<Mesh>& sky, const Material& material, const View& view);

private:
    void Cut(const Mesh& sky);
    /// A bit for each cell that the view may see.
    std::uint64_t CellsInView(const View& view) const;
    void ShowCells(const Mesh& sky, std::uint64_t cells);

    std::weak_ptr<const Mesh> cutMesh;
    std::uint32_t cutVersion = 0;
    std::vector<Bounds> cellBoxes;    ///< Around the camera, scaled to a unit of the farthest vertex's distance.
    std::vector<int> cellOfTriangle;  ///< Of the mesh's first submesh.
    std::optional<std::uint64_t> shownCells;  ///< None until the cut mesh has shown its first cells.
    std::vector<int> shownTriangles;          ///< Kept for its memory.
    Mesh shown;
};

}  // namespace vallundo
