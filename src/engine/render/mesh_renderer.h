#pragma once

#include "engine/render/renderer.h"

namespace vallundo {

/// A mesh drawn in a renderer's own from a distance on. In files: `{"Mesh": "Models/...", "Distance": 40}`.
struct FarLook {
    std::shared_ptr<Mesh> Shape;
    float Distance = 0.0f;  ///< Metres from the camera to the object.

    void Describe(Fields& fields);
};

/// Draws a rigid mesh at its object's pose. Those that share a mesh and a material are drawn in one call.
/// In files: `{"Mesh": "Models/Shapes/upright_quad", "Materials": ["Glow"]}`.
///
/// Far looks, cheaper meshes that look alike from afar, take the mesh's place where the object stands at least their
/// distance from the camera. They need the same submeshes; the bounds stay the mesh's.
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// The mesh as it is, which others may share. Null draws nothing.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh);
    /// A copy for this renderer alone, which takes the shared one's place at the first call; empty if there was none.
    Mesh& OwnMesh();
    /// In any order; none draws the mesh at every distance. A new or own mesh lets go of them.
    void SetFarLooks(std::vector<FarLook> looks);
    /// The nearest first.
    const std::vector<FarLook>& FarLooks() const { return farLooks; }

    Bounds WorldBounds() const override;
    Bounds DrawBounds() const override;
    Shape ShapeFor(const View& view) override;

private:
    std::shared_ptr<Mesh> mesh;
    std::vector<FarLook> farLooks;
    bool ownsMesh = false;
};

}  // namespace vallundo
