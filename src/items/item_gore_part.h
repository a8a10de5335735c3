#pragma once

#include "engine/scene/scene_object.h"
#include "items/item_type.h"

namespace vallundo {

class Renderer;

/// One piece of debris that a smashed item throws. Its rigid body, on a layer that meets only the track and that no
/// query sees, lands it on the snow, where it tumbles, slides and settles. Its look shrinks away in two seconds, or
/// goes as soon as nobody sees it, and the piece waits, inactive, to be thrown again.
class ItemGorePart final : public Component {
public:
    static constexpr float FADEOUT_LENGTH = 2.0f;  ///< Seconds.

    ItemGoreType type = ItemGoreType::Spiky;
    /// What the piece looks like, with its renderer. It shrinks instead of the piece, whose collider and body keep
    /// their size, so that nothing has to be built anew while it flies.
    Ref<Transform> model;

    void Describe(Fields& fields) override;

    /// Remembers the look's size; once, when the debris is gathered.
    void Initialize();
    /// Full size again, for the next throw.
    void Reset();

private:
    void Tick() override;

    /// As the engine's visibility callbacks do, for a renderer below the piece.
    void DropWhenNoLongerVisible();

    float timeCounter = 0.0f;
    Vec3 originalScale = ONE;
    Ref<Renderer> look;
    bool seen = false;
};

}  // namespace vallundo
