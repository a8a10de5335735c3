#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace vallundo {

class Collider;
class Item;
class Material;

/// Shows the colliders of the items on the track, with --developer: triggers in green, solids in red, capsules as a
/// row of yellow spheres, mesh colliders as their mesh in `redMaterial`. The chunks' own colliders are left out.
class TrackDebugger final : public Component {
public:
    bool drawItemColliders = false;
    /// Leaves out an item's own colliders while the item has them switched off.
    bool hideInactiveColliders = false;
    /// A collider of no known shape as a yellow box of its world bounds.
    bool drawUnknownCollidersUsingBounds = false;
    bool drawTriggers = false;
    std::shared_ptr<Material> redMaterial;  ///< Nothing is drawn without it.

    void Describe(Fields& fields) override;
    void DrawDebugShapes() override;
    /// The same as DrawDebugShapes.
    void DrawDebugShapesSelected();

private:
    bool ShouldDraw(const Collider& collider) const;
    void DrawCollider(const Collider& collider) const;
};

}  // namespace vallundo
