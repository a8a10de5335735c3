#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/render/view.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Mesh", mesh);
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> newMesh) {
    ownsMesh = ownsMesh && newMesh == mesh;
    mesh = std::move(newMesh);
}

Mesh& MeshRenderer::OwnMesh() {
    if (!ownsMesh) {
        mesh = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        ownsMesh = true;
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
    return {mesh.get(), GetTransform().DrawPlacement().RelativeTo(view.Position)};
}

}  // namespace vallundo
