/*
 * Builds the rails' tube mesh out of square rings, four vertices to a ring. Each ring after the
 * first is joined to the one before it by eight triangles, and the first and last rings also get a
 * cap. Vertex indices follow from the ring number alone, so the order of the corners and of the
 * rings must stay as it is.
 */
#include "items/rails/rail_tube.h"

#include <array>
#include <vector>

#include "engine/math/scalar.h"
#include "engine/render/mesh.h"

namespace vallundo {
namespace {

constexpr int FACES = 4;

/// The ring's corners in its own x-y plane, in winding order.
std::array<Vec3, FACES> RingOffsets(float size) {
    // A size of 1 puts the corners at plus and minus 0.5, so `size` is the full width and not a
    // radius.
    const float h = size * 0.5f;
    return {Vec3(-h, h, 0.0f), Vec3(h, h, 0.0f), Vec3(h, -h, 0.0f), Vec3(-h, -h, 0.0f)};
}

void AddTriangle(std::vector<int>& triangles, int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

}  // namespace

std::shared_ptr<Mesh> BuildRailTube(std::span<const Vec3> centres, std::span<const Quat> turns, float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Rail";
    const int rings = Count(centres);
    // No centres give a named mesh without vertices, so callers can assign the result without a
    // null check.
    if (rings == 0) {
        return mesh;
    }
    const std::array<Vec3, FACES> offsets = RingOffsets(size);
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(rings) * FACES);
    for (int k = 0; k < rings; ++k) {
        const Vec3 centre = centres[static_cast<std::size_t>(k)];
        // If `turns` is shorter than `centres`, the rings beyond its end stay unturned.
        const Quat turn = k < Count(turns) ? turns[static_cast<std::size_t>(k)] : Quat();
        for (const Vec3& offset : offsets) {
            vertices.push_back(centre + turn * offset);
        }
        const int c0 = k * FACES;
        const int c1 = c0 + 1;
        const int c2 = c0 + 2;
        const int c3 = c0 + 3;
        // The first ring has no predecessor to join, so it gets the starting cap instead.
        if (k == 0) {
            AddTriangle(triangles, c0, c1, c3);
            AddTriangle(triangles, c1, c2, c3);
        } else {
            // The same corners one ring back: for ring 2, c0 is 8 and p0 is 4.
            const int p0 = c0 - FACES;
            const int p1 = p0 + 1;
            const int p2 = p0 + 2;
            const int p3 = p0 + 3;
            AddTriangle(triangles, c0, c1, p0);
            AddTriangle(triangles, c1, p1, p0);
            AddTriangle(triangles, c1, c2, p1);
            AddTriangle(triangles, c2, p2, p1);
            AddTriangle(triangles, c2, c3, p2);
            AddTriangle(triangles, c3, p3, p2);
            AddTriangle(triangles, c3, c0, p3);
            AddTriangle(triangles, c0, p0, p3);
        }
        // The end cap is wound the other way round from the first, so that it faces outwards at
        // the opposite end. A single ring gets both caps.
        if (k == rings - 1) {
            AddTriangle(triangles, c1, c0, c2);
            AddTriangle(triangles, c0, c3, c2);
        }
    }
    static constexpr std::array<Vec2, 8> GROUP_UVS = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 0), Vec2(1, 0),
                                                      Vec2(0, 1), Vec2(1, 1), Vec2(0, 1), Vec2(1, 1)};
    std::vector<Vec2> uvs(vertices.size(), Vec2(0.0f, 0.0f));
    // Eight vertices make a group of two rings. Five rings have 20 vertices and so 2 complete
    // groups; the last 4 vertices keep the (0, 0) they were filled with.
    const int completeGroups = Count(vertices) / Count(GROUP_UVS);
    for (int group = 0; group < completeGroups; ++group) {
        for (int i = 0; i < Count(GROUP_UVS); ++i) {
            uvs[static_cast<std::size_t>(group * Count(GROUP_UVS) + i)] = GROUP_UVS[static_cast<std::size_t>(i)];
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetUvs(uvs);
    mesh->SetTriangles(triangles);
    // Normals are worked out from the vertices and triangles, so both must be set first.
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace vallundo
