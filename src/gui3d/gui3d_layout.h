#pragma once

#include "engine/base/enum_names.h"
#include "engine/math/vector.h"

namespace vallundo {

/// How a layout made for the reference screen is fitted to the real one.
enum class GUI3DAdjustScale {
    None = 0,
    Stretch = 1,
    StretchHorizontal = 2,
    StretchVertical = 3,
    StretchMaxToFitAspect = 4,
    StretchMinToFitAspect = 5,
    StretchAverageToFitAspect = 6,
};
ENUM_NAMES(GUI3DAdjustScale, {None, "None"}, {Stretch, "Stretch"}, {StretchHorizontal, "StretchHorizontal"},
           {StretchVertical, "StretchVertical"}, {StretchMaxToFitAspect, "StretchMaxToFitAspect"},
           {StretchMinToFitAspect, "StretchMinToFitAspect"}, {StretchAverageToFitAspect, "StretchAverageToFitAspect"});

/// Where a panel is anchored across the screen; its screen applies it.
enum class GUI3DJustifyHorizontal { JustifyNone = 0, JustifyLeft = 1, JustifyRight = 2, JustifyCenter = 3 };
ENUM_NAMES(GUI3DJustifyHorizontal, {JustifyNone, "JustifyNone"}, {JustifyLeft, "JustifyLeft"},
           {JustifyRight, "JustifyRight"}, {JustifyCenter, "JustifyCenter"});

enum class GUI3DJustifyVertical { JustifyNone = 0, JustifyCenter = 1, JustifyTop = 2, JustifyBottom = 3 };
ENUM_NAMES(GUI3DJustifyVertical, {JustifyNone, "JustifyNone"}, {JustifyCenter, "JustifyCenter"},
           {JustifyTop, "JustifyTop"}, {JustifyBottom, "JustifyBottom"});

/// The layout's reference screen, in pixels.
constexpr int GUI3D_REFERENCE_WIDTH = 1024;
constexpr int GUI3D_REFERENCE_HEIGHT = 768;

/// The factors on x and y that a mode gives a scale made for the reference size, on the latched screen.
Vec2 GUI3DScaleFactors(GUI3DAdjustScale mode, int referenceWidth, int referenceHeight);
/// A position on the reference screen moved to the same place of the latched one; z is kept.
Vec3 GUI3DAdjustPosition(Vec3 position, int referenceWidth, int referenceHeight);
/// The latched screen is exactly the reference size.
bool GUI3DIsReferenceScreen(int referenceWidth, int referenceHeight);

}  // namespace vallundo
