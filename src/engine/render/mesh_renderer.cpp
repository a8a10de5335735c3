/*
 * Picks the mesh to draw for a view, along with its matrix relative to the camera. The mesh counts
 * as shared until OwnMesh swaps in a copy, and `ownsMesh` remembers that until a different mesh is
 * set.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/render/view.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(MeshRenderer);

void FarLook::Describe(Fields& fields) {
    fields.Add("Mesh", Shape);
    fields.Add("Distance", Distance);
}

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Mesh", mesh);
    fields.Add("FarLooks", farLooks);
}

// Far looks belong to the mesh they stand in for, so set them after it. Setting the same mesh
// again changes nothing.
void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> newMesh) {
    if (newMesh != mesh) {
        ownsMesh = false;
        farLooks.clear();
    }
    mesh = std::move(newMesh);
}

void MeshRenderer::SetFarLooks(std::vector<FarLook> looks) {
    farLooks = std::move(looks);
    std::ranges::sort(farLooks, {}, &FarLook::Distance);
}

Mesh& MeshRenderer::OwnMesh() {
    if (!ownsMesh) {
        mesh = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        ownsMesh = true;
        // It would no longer look like the changed mesh.
        farLooks.clear();
    }
    return *mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

Bounds MeshRenderer::DrawBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(GetTransform().DrawPlacement().RelativeTo(DVec3()));
}

Renderer::Shape MeshRenderer::ShapeFor(const View& view) {
    const Mat4 matrix = GetTransform().DrawPlacement().RelativeTo(view.Position);
    // The fourth column is the way from the camera to the object. Squares are compared to spare a
    // square root.
    const float distanceSquared = LengthSquared(Vec3(matrix[3]));
    const Mesh* shown = mesh.get();
    for (const FarLook& look : farLooks) {
        // The last look that is far enough wins: with looks at 40 and 100, an object at 50 gets
        // the first.
        if (look.Shape && distanceSquared >= Square(look.Distance)) {
            shown = look.Shape.get();
        }
    }
    return {shown, matrix};
}

}  // namespace vallundo
