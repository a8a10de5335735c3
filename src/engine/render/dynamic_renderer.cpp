/*
 * Turns the quads and triangles a subclass adds into a mesh that is refilled at each ShapeFor. The
 * vertex lists grow in step, so that one index serves all three.
 */
#include "engine/render/dynamic_renderer.h"

namespace vallundo {

void GeometryBuilder::AddQuad(Vec3 center, Vec3 right, Vec3 up, Color32 color, Rect uv) {
    const int bottomLeft = AddVertex(center - right - up, {uv.x, uv.y}, color);
    const int topLeft = AddVertex(center - right + up, {uv.x, uv.YMax()}, color);
    const int topRight = AddVertex(center + right + up, {uv.XMax(), uv.YMax()}, color);
    const int bottomRight = AddVertex(center + right - up, {uv.XMax(), uv.y}, color);
    // Both triangles run clockwise as seen with `right` to the right and `up` upwards, the winding
    // Device takes as the front.
    AddTriangle(bottomLeft, topLeft, topRight);
    AddTriangle(bottomLeft, topRight, bottomRight);
}

int GeometryBuilder::AddVertex(Vec3 position, Vec2 uv, Color32 color) {
    positions.push_back(position);
    uvs.push_back(uv);
    colors.push_back(color);
    return Count(positions) - 1;
}

void GeometryBuilder::AddTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
}

void GeometryBuilder::MoveInto(Mesh& mesh) {
    mesh.SetVertices(positions);
    mesh.SetUvs(uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(indices);
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

Renderer::Shape DynamicRenderer::ShapeFor(const View& view) {
    // One builder serves all dynamic renderers and keeps its capacity. MoveInto leaves it empty
    // for the next.
    static GeometryBuilder geometry;
    BuildGeometry(view, geometry);
    geometry.MoveInto(mesh);
    return {&mesh, Mat4(1.0f)};
}

}  // namespace vallundo
