#pragma once

#include "engine/render/renderer.h"

namespace vallundo {

/// Draws a rigid mesh at its object's pose. Those that share a mesh and a material are drawn in one call.
/// In files: `{"Mesh": "Models/Shapes/upright_quad", "Materials": ["Glow"]}`.
///
/// A far mesh, cheaper and alike from afar, takes the mesh's place where the object stands at least FarDistance from
/// the camera. It needs the same submeshes; the bounds stay the mesh's.
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// The mesh as it is, which others may share. Null draws nothing.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh);
    /// A copy for this renderer alone, which takes the shared one's place at the first call; empty if there was none.
    Mesh& OwnMesh();
    /// Null, or a distance of 0, draws the mesh at every distance. A new or own mesh lets go of the far one.
    void SetFarMesh(std::shared_ptr<Mesh> newFarMesh, float distance);
    const std::shared_ptr<Mesh>& FarMesh() const { return farMesh; }

    Bounds WorldBounds() const override;
    Bounds DrawBounds() const override;
    Shape ShapeFor(const View& view) override;

private:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    bool ownsMesh = false;
};

}  // namespace vallundo
