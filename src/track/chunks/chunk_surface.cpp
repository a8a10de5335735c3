/*
 * Shows one mesh through a renderer and, for a solid surface, through a collider that gets the
 * same mesh. No component is made until there is something to show; from then on a set renderer is
 * the sign that they exist. Hiding takes the mesh off the components, but the surface keeps it for
 * the next build.
 */
#include "track/chunks/chunk_surface.h"

#include "character/quality_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "track/meshes/mesh_builder.h"

namespace vallundo {

void ChunkSurface::Show(SceneObject& chunkObject, MeshBuilder& builder, std::shared_ptr<Material> material) {
    if (builder.IsEmpty()) {
        Hide();
        return;
    }
    if (!renderer) {
        CreateComponents(chunkObject);
    }
    mesh = builder.GetMesh(QualityManager::HasHighQualityShading());
    renderer->SetSharedMaterial(std::move(material));
    SetMesh(mesh);
}

void ChunkSurface::Hide() {
    if (renderer) {
        SetMesh(nullptr);
    }
}

void ChunkSurface::SwapMaterial(MaterialSwap swap) {
    if (renderer) {
        renderer->SetSharedMaterial(swap(renderer->SharedMaterial()));
    }
}

std::shared_ptr<const Mesh> ChunkSurface::ShownMesh() const {
    return renderer ? renderer->SharedMesh() : nullptr;
}

std::shared_ptr<Material> ChunkSurface::ShownMaterial() const {
    // A hidden renderer keeps its material, so the mesh decides whether there is one to answer.
    return ShownMesh() ? renderer->SharedMaterial() : nullptr;
}

void ChunkSurface::CreateComponents(SceneObject& chunkObject) {
    SceneObject& owner = name.empty() ? chunkObject : CreateObject(name, &chunkObject.GetTransform());
    renderer = &owner.AddComponent<MeshRenderer>();
    if (kind == Kind::Solid) {
        collider = &owner.AddComponent<MeshCollider>();
    }
}

// Uses the renderer unchecked, so CreateComponents has to come first.
void ChunkSurface::SetMesh(const std::shared_ptr<Mesh>& shown) {
    renderer->SetSharedMesh(shown);
    if (collider) {
        collider->SetSharedMesh(shown);
    }
}

}  // namespace vallundo
