#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace vallundo {

/// Draws a mesh bent by bones, which may lie anywhere in the scene. Its own object's pose counts only in place of
/// a bone that is missing or destroyed.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::vector<Ref<Transform>> Bones;  ///< One for each of the mesh's bind poses.

    void Describe(Fields& fields) override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh) { mesh = std::move(newMesh); }

    Bounds WorldBounds() const override;
    Bounds DrawBounds() const override;
    Shape ShapeFor(const View& view) override;

private:
    /// Around the bones' boxes, each moved by `matrixOf(bone)`.
    template <class MatrixOf>
    Bounds BoundsBy(MatrixOf&& matrixOf) const;
    /// Null when there is no such bone.
    const Transform* Bone(std::size_t index) const;
    void CopyUnbentData();

    std::shared_ptr<Mesh> mesh;
    Mesh bent;                         ///< Relative to the view that it was last drawn for.
    std::shared_ptr<Mesh> bentSource;  ///< What `bent` has its colours and triangles from, at `bentVersion`.
    std::uint32_t bentVersion = 0;
};

}  // namespace vallundo
