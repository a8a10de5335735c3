#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "items/item_type.h"

namespace vallundo {

class TrackChunkBehavior;

// TODO(items): all but identity and reference counting.
class Item : public Component {
public:
    std::string itemId;
    ItemType itemType = ItemType::None;
    bool bigObject = false;
    Ref<TrackChunkBehavior> attachedChunk;

    void Describe(Fields& fields) override;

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
