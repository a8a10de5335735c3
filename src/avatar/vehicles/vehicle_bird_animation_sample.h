#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// Where a wild bird flies, as offsets from the rider's place on the track. The bird's path clips animate these
/// three numbers; no code writes them.
class VehicleBirdAnimationSample final : public Component {
public:
    float lateralDistance = 0.0f;  ///< Metres to the bird's side of the track.
    float forwardDistance = 0.0f;  ///< Metres ahead along the track.
    float heightDistance = 0.0f;   ///< Metres up.

    void Describe(Fields& fields) override;
};

}  // namespace vallundo
