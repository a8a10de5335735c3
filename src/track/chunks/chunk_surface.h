#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;
class MeshBuilder;
class MeshCollider;
class MeshRenderer;

/// Answers the material to use in place of the given one.
using MaterialSwap = std::shared_ptr<Material> (*)(const std::shared_ptr<Material>&);

/// One mesh of a live chunk, with its renderer and perhaps a collider. All are made at first use and then reused.
class ChunkSurface {
public:
    enum class Kind { Solid, Scenery };

    /// With a name it lives on a child of the chunk's object, without one on that object itself.
    ChunkSurface(std::string_view childName, Kind surfaceKind) : name(childName), kind(surfaceKind) {}

    /// The mesh that it last showed, for the builder to fill again; null before the first.
    std::shared_ptr<Mesh> ReusableMesh() const { return mesh; }
    /// Shows what the builder holds, which may be nothing.
    void Show(SceneObject& chunkObject, MeshBuilder& builder, std::shared_ptr<Material> material);
    void Hide();
    void SwapMaterial(MaterialSwap swap);

    /// Both are null while it is hidden.
    std::shared_ptr<const Mesh> ShownMesh() const;
    std::shared_ptr<Material> ShownMaterial() const;

private:
    void CreateComponents(SceneObject& chunkObject);
    void SetMesh(const std::shared_ptr<Mesh>& shown);

    std::string_view name;
    Kind kind;
    std::shared_ptr<Mesh> mesh;
    Ref<MeshRenderer> renderer;
    Ref<MeshCollider> collider;
};

}  // namespace vallundo
