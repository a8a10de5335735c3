#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace vallundo {

class SceneObject;

/// A marker that spins over a spot where a vehicle waits: its cylinder lies on its side and turns about its own axis.
class VehicleMarker final : public Component {
public:
    static constexpr float SPIN_SPEED = 50.0f;  ///< Degrees a second of game time.
    static constexpr float LIE_DOWN = 270.0f;   ///< Degrees of pitch that lay the cylinder on its side.

    Ref<SceneObject> cylinder;  ///< The part that spins.

    void Describe(Fields& fields) override;

private:
    void Tick() override;
};

}  // namespace vallundo
