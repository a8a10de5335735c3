#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"

namespace vallundo {

/// Collects unlit triangles for one draw. Positions are relative to the view: see View::Relative.
class GeometryBuilder {
public:
    static constexpr Rect WHOLE_TEXTURE{0.0f, 0.0f, 1.0f, 1.0f};

    /// From the centre, `right` and `up` reach the middles of two edges. With the view's axes it faces the camera.
    void AddQuad(Vec3 center, Vec3 right, Vec3 up, Color32 color, Rect uv = WHOLE_TEXTURE);
    /// Answers the vertex's index.
    int AddVertex(Vec3 position, Vec2 uv, Color32 color);
    void AddTriangle(int a, int b, int c);

    bool IsEmpty() const { return indices.empty(); }
    /// Hands all that was added to the mesh and starts again.
    void MoveInto(Mesh& mesh);

private:
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<int> indices;
};

/// The base of what is built anew for each camera in each frame: particles, trails, flares. A subclass answers
/// WorldBounds, by which it is culled and sorted, and fills BuildGeometry, which runs only when it is drawn.
class DynamicRenderer : public Renderer {
public:
    Shape ShapeFor(const View& view) final;

protected:
    virtual void BuildGeometry(const View& view, GeometryBuilder& geometry) = 0;

private:
    Mesh mesh;
};

}  // namespace vallundo
