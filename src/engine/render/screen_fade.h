#pragma once

#include "engine/base/handler.h"
#include "engine/math/color.h"

namespace vallundo {

/// A colour laid over the whole picture. It runs on real time and outlasts scene loads. A new fade replaces the one
/// that runs, whose callback is dropped. A callback never runs inside the call that starts its fade.
class ScreenFade {
public:
    /// Black at the start.
    static Color FadeColor();
    static void SetFadeColor(Color color);

    /// From the present cover to the full colour, which then stays.
    static void FadeOut(float seconds, Handler<> done = nullptr);
    /// From the full colour to clear.
    static void FadeIn(float seconds, Handler<> done = nullptr);

    static bool IsFading();
    /// 0 when clear, 1 when the colour hides the picture.
    static float Cover();

    /// For the frame loop.
    static void Advance(float realSeconds);
    static void Reset();
};

}  // namespace vallundo
