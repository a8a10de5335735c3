#pragma once

#include "engine/scene/scene_object.h"
#include "items/item_type.h"

namespace vallundo {

/// One piece of debris that a smashed item throws. It shrinks away in two seconds, or goes as soon as nobody sees it,
/// and waits, inactive, to be thrown again.
class ItemGorePart final : public Component {
public:
    static constexpr float FADEOUT_LENGTH = 2.0f;  ///< Seconds.

    ItemGoreType type = ItemGoreType::Spiky;

    void Describe(Fields& fields) override;

    /// Remembers the piece's size; once, when the debris is gathered.
    void Initialize();
    /// Full size again, for the next throw.
    void Reset();

    void OnNoLongerVisible() override;

private:
    void Tick() override;

    float timeCounter = 0.0f;
    Vec3 originalScale = ONE;
};

}  // namespace vallundo
