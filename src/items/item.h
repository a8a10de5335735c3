#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "items/item_type.h"

namespace vallundo {

class Avatar;
class Collider;
class TrackChunkBehavior;

// TODO(items): all but identity and reference counting.
class Item : public Component {
public:
    std::string itemId;
    ItemType itemType = ItemType::None;
    bool bigObject = false;
    Ref<TrackChunkBehavior> attachedChunk;
    bool destroyableByAvatar = false;  ///< A shield or a vehicle smashes it rather than dying.
    int maxDismemberment = 1;          ///< How far a killed avatar may be torn apart.

    void Describe(Fields& fields) override;

    /// Every contact of an avatar with the item. The player's distance test passes no collider.
    void HitByAvatar(Avatar&, Collider*) {}
    /// The avatar smashes it.
    void DestroyByAvatar(Avatar&) {}

    bool IsInUse() const { return reference > 0; }
    bool IsShared() const { return reference > 1; }
    void IncreaseReference() { ++reference; }
    void DecreaseReference();

    Bounds GetWorldBounds() const { return {GetTransform().Position(), ZERO}; }
    void SwitchToFogShader() {}
    void SwitchToDefaultShader() {}

private:
    int reference = 0;
};

}  // namespace vallundo
