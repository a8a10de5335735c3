#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// Throws up snow where the player's snowball lands from a jump.
class VehicleSnowballEffects final : public Component {
public:
    void Describe(Fields& fields) override { Component::Describe(fields); }

private:
    void Tick() override;

    bool jumping = false;  ///< The player was in the snowball's jump at the last frame.
};

}  // namespace vallundo
