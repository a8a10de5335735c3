#pragma once

#include <memory>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;
struct View;

/// The base of all that cameras draw. It shows while it is active and enabled, to the cameras whose mask has its
/// object's layer. In files: `"Materials": ["Lit"]`, one for each submesh; further ones draw the last submesh again.
class Renderer : public Component {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    Renderer();
    void Describe(Fields& fields) override;

    /// The materials as they are, which other renderers may share. Null for a slot that there is not.
    std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
    const MaterialList& SharedMaterials() const { return materials; }
    /// Adds slots as needed.
    void SetSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    void SetSharedMaterials(MaterialList list);

    /// A copy for this renderer alone, which takes the slot at the first call. Null for an empty slot.
    std::shared_ptr<Material> OwnMaterial(int slot = 0);
    const MaterialList& OwnMaterials();

    /// Around what it draws, by the transforms as they are now; also for an inactive object.
    virtual Bounds WorldBounds() const = 0;

    /// Whether some camera had it in view at the end of the last frame, drawn or not. A renderer is held against the
    /// cameras only once this has been asked, or while its object hears OnBecameVisible or OnNoLongerVisible, so the
    /// first answer is false.
    bool IsVisible() const {
        watched = true;
        return visible;
    }

    // For the engine's drawing.

    /// A mesh and where it stands, relative to the view's position. A null mesh draws nothing.
    struct Shape {
        const Mesh* Geometry = nullptr;
        Mat4 Matrix;
    };

    /// WorldBounds at the interpolated pose.
    virtual Bounds DrawBounds() const { return WorldBounds(); }
    virtual Shape ShapeFor(const View& view) = 0;
    /// Grows in the order in which renderers are made; it settles the order of blended things at one depth.
    std::uint32_t Age() const { return age; }

    /// Those that are active and enabled, in no order.
    static const std::vector<Renderer*>& Showing();
    /// Raises OnBecameVisible and OnNoLongerVisible; see IsVisible for which renderers it follows.
    static void UpdateVisibility();

protected:
    /// An override must call these.
    void OnActivated() override;
    void OnDeactivated() override;

private:
    MaterialList materials;
    std::vector<bool> isOwn;    ///< By slot; may be shorter than the materials.
    std::size_t listIndex = 0;  ///< Its place in Showing.
    std::uint32_t age;
    bool visible = false;
    mutable bool watched = false;  ///< IsVisible was asked.
};

}  // namespace vallundo
