/*
 * Times an operation and draws a bar while it runs: Start notes the real time, and Finish turns
 * that into a duration and hides the bar.
 */
#include "online/form_timer.h"

#include "engine/base/time.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"

namespace vallundo {
namespace {

constexpr float BAR_HEIGHT = 22.0f;
constexpr float BAR_ABOVE_BOTTOM = 32.0f;  ///< From the bar's top to the screen's bottom edge.

}  // namespace

void FormTimer::Start() {
    waiting = true;
    startTime = Time::PreciseRealTime();
}

void FormTimer::Finish() {
    waiting = false;
    operationTime = Time::PreciseRealTime() - startTime;
}

void FormTimer::DrawWaiting() const {
    if (!waiting) {
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    // With a screen 1080 high the bar covers 1048 to 1070.
    const float top = static_cast<float>(Screen::Height()) - BAR_ABOVE_BOTTOM;
    Overlay::Box({0.0f, top, width, BAR_HEIGHT}, "Waiting...");
}

}  // namespace vallundo
