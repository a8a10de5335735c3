/*
 * Draws the frame shared by the developer forms and times their requests. A form calls BeginBox,
 * adds its rows and closes with EndBox, while StartOperation and FinishOperation set the state
 * that EndBox shows.
 */
#include "online/online_form.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

constexpr float MARGIN = 10.0f;
constexpr float TITLE_HEIGHT = 24.0f;
constexpr float BAR_HEIGHT = 22.0f;
constexpr float BAR_ABOVE_BOTTOM = 32.0f;  ///< From the bar's top to the screen's bottom edge.

}  // namespace

void OnlineForm::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("boxPosX", boxPosX);
    fields.Add("boxPosY", boxPosY);
}

void OnlineForm::BeginBox(Vec2 size, std::string_view title) const {
    Overlay::Box({boxPosX, boxPosY, size.x, size.y}, title);
    // A box 300 by 180 at the origin gets rows from x 10, 280 wide, in an area that starts at y 24
    // and is 156 high.
    BeginRows(boxPosX + MARGIN, boxPosY + TITLE_HEIGHT, size.x - 2 * MARGIN, size.y - TITLE_HEIGHT);
}

void OnlineForm::BeginRows(float left, float top, float rowWidth, float height) {
    // Widened by the margins that NextRow takes off, so that a 300-wide box holds rows of 280.
    const float margin = Overlay::ROW_MARGIN;
    Overlay::BeginArea({left - margin, top, rowWidth + 2 * margin, height});
}

void OnlineForm::EndBox(bool showOperationTime) const {
    if (showOperationTime) {
        Overlay::Label(Overlay::NextRow(), fmt::format("Operation time: {:.2f} seconds", operationTime));
    }
    Overlay::EndArea();
    if (!waiting) {
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    // On a screen 720 high the bar runs from 688 to 710, leaving 10 pixels below it.
    const float top = static_cast<float>(Screen::Height()) - BAR_ABOVE_BOTTOM;
    Overlay::Box({0.0f, top, width, BAR_HEIGHT}, "Waiting...");
}

void OnlineForm::StartOperation() {
    waiting = true;
    startTime = Time::PreciseRealTime();
}

void OnlineForm::FinishOperation() {
    waiting = false;
    // Stays on show until the next operation finishes.
    operationTime = Time::PreciseRealTime() - startTime;
}

}  // namespace vallundo
