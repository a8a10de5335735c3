#pragma once

#include <algorithm>
#include <cmath>

namespace vallundo {

/// The widest view that the effects may ask for, in degrees. A zoom and a flash at once would pass 180, where the
/// picture turns inside out.
inline constexpr float MAX_FIELD_OF_VIEW = 179.0f;
inline constexpr float MIN_FIELD_OF_VIEW = 1.0f;

inline float ClampFieldOfView(float degrees) {
    // A zoom that closes in to nothing asks for NaN: show it as the widest view rather than a broken one.
    if (std::isnan(degrees)) {
        return MAX_FIELD_OF_VIEW;
    }
    return std::clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

}  // namespace vallundo
