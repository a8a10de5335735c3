/*
 * Computes how a layout made for a reference size fits the current screen, as scale factors and
 * moved positions. The functions keep no state and read the screen size on each call, so results
 * stored by a caller go stale when that size changes.
 */
#include "gui3d/gui3d_layout.h"

#include <algorithm>

#include "engine/runtime/application.h"

namespace vallundo {

Vec2 GUI3DScaleFactors(GUI3DAdjustScale mode, int referenceWidth, int referenceHeight) {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float refWidth = static_cast<float>(referenceWidth);
    const float refHeight = static_cast<float>(referenceHeight);
    // Guards the divisions below: a reference side of zero or less leaves the scale unchanged.
    if (referenceWidth <= 0 || referenceHeight <= 0) {
        return Vec2(1.0f);
    }
    switch (mode) {
        case GUI3DAdjustScale::None:
            return Vec2(1.0f);
        case GUI3DAdjustScale::Stretch:
            return {width / refWidth, height / refHeight};
        case GUI3DAdjustScale::StretchHorizontal:
            return {width / refWidth, 1.0f};
        case GUI3DAdjustScale::StretchVertical:
            return {1.0f, height / refHeight};
        // The three aspect modes give x and y one factor, so shapes keep their proportions. For a
        // 2048x1152 screen and a 1024x768 reference, this one gives 2048/1024 = 2, the next
        // 1152/768 = 1.5, and the average 1600/896, about 1.79.
        case GUI3DAdjustScale::StretchMaxToFitAspect:
            return Vec2(std::max(width, height) / std::max(refWidth, refHeight));
        case GUI3DAdjustScale::StretchMinToFitAspect:
            return Vec2(std::min(width, height) / std::min(refWidth, refHeight));
        case GUI3DAdjustScale::StretchAverageToFitAspect:
            return Vec2(((width + height) / 2.0f) / ((refWidth + refHeight) / 2.0f));
    }
    // Reached only by a value outside the enumerators.
    return Vec2(1.0f);
}

Vec3 GUI3DAdjustPosition(Vec3 position, int referenceWidth, int referenceHeight) {
    if (referenceWidth <= 0 || referenceHeight <= 0) {
        return position;
    }
    position.x *= static_cast<float>(Screen::Width()) / static_cast<float>(referenceWidth);
    position.y *= static_cast<float>(Screen::Height()) / static_cast<float>(referenceHeight);
    return position;
}

bool GUI3DIsReferenceScreen(int referenceWidth, int referenceHeight) {
    return Screen::Width() == referenceWidth && Screen::Height() == referenceHeight;
}

}  // namespace vallundo
