#pragma once

#include "engine/render/renderer.h"

namespace vallundo {

/// Draws a rigid mesh at its object's pose. Those that share a mesh and a material are drawn in one call.
/// In files: `{"Mesh": "Models/Shapes/upright_quad", "Materials": ["Glow"]}`.
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// The mesh as it is, which others may share. Null draws nothing.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh);
    /// A copy for this renderer alone, which takes the shared one's place at the first call; empty if there was none.
    Mesh& OwnMesh();

    Bounds WorldBounds() const override;
    Bounds DrawBounds() const override;
    Shape ShapeFor(const View& view) override;

private:
    std::shared_ptr<Mesh> mesh;
    bool ownsMesh = false;
};

}  // namespace vallundo
