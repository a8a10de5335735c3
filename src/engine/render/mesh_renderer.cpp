#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/render/view.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Mesh", mesh);
    fields.Add("FarMesh", farMesh);
    fields.Add("FarDistance", farDistance);
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> newMesh) {
    if (newMesh != mesh) {
        ownsMesh = false;
        farMesh = nullptr;
    }
    mesh = std::move(newMesh);
}

void MeshRenderer::SetFarMesh(std::shared_ptr<Mesh> newFarMesh, float distance) {
    farMesh = std::move(newFarMesh);
    farDistance = distance;
}

Mesh& MeshRenderer::OwnMesh() {
    if (!ownsMesh) {
        mesh = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        ownsMesh = true;
        // It would no longer look like the changed mesh.
        farMesh = nullptr;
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
    const bool isFar = farMesh && farDistance > 0.0f && LengthSquared(Vec3(matrix[3])) >= Square(farDistance);
    return {isFar ? farMesh.get() : mesh.get(), matrix};
}

}  // namespace vallundo
