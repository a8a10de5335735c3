#pragma once

#include "engine/scene/scene_object.h"
#include "items/item_type.h"

namespace vallundo {

/// One piece of debris that a smashed item throws. It shrinks away in two seconds, or goes as soon as nobody sees it,
/// and waits, inactive, to be thrown again. A piece with a rigid body flies by physics; one without flies a plain arc
/// of its own, which no collision query sees, so that debris never changes what the track places.
class ItemGorePart final : public Component {
public:
    static constexpr float FADEOUT_LENGTH = 2.0f;  ///< Seconds.
    static constexpr float MAX_SPIN = 7.0f;        ///< Radians a second of a piece without a body, as a body's cap.

    ItemGoreType type = ItemGoreType::Spiky;

    void Describe(Fields& fields) override;

    /// Remembers the piece's size; once, when the debris is gathered.
    void Initialize();
    /// Full size again, for the next throw.
    void Reset();
    /// Starts the arc of a piece without a body: metres a second, and radians a second about the vector's axis.
    void Throw(Vec3 velocity, Vec3 spin);

    void OnNoLongerVisible() override;

private:
    void Tick() override;

    void Fly(float dt);

    float timeCounter = 0.0f;
    Vec3 originalScale = ONE;
    bool thrown = false;
    Vec3 flightVelocity;
    Vec3 flightSpin;
};

}  // namespace vallundo
