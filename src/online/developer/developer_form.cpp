/*
 * Draws the shared parts of a developer form through Overlay and keeps the timing and result of
 * its operation. A form calls BeginBox, adds controls that each take the next row, and closes with
 * EndBox, which must match it because BeginBox opens an area. StartWaiting and Answered bracket a
 * request, and DrawWaiting shows the bar between the two.
 */
#include "online/developer/developer_form.h"

#include <fmt/format.h>

#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

constexpr float WAITING_HEIGHT = 22.0f;
constexpr float WAITING_ABOVE_BOTTOM = 32.0f;

}  // namespace

void DeveloperForm::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("boxPosX", boxPosX);
    fields.Add("boxPosY", boxPosY);
}

void DeveloperForm::BeginBox(float width, float height, std::string_view title) const {
    const Rect box{static_cast<float>(boxPosX), static_cast<float>(boxPosY), width, height};
    Overlay::Box(box, title);
    // Leaves 8 units free on both sides and one row at the top for the title: a box 320 wide gives
    // an area 304 wide.
    Overlay::BeginArea({box.x + 8.0f, box.y + Overlay::ROW_HEIGHT, width - 16.0f, height - Overlay::ROW_HEIGHT});
}

void DeveloperForm::EndBox() const {
    Overlay::EndArea();
}

void DeveloperForm::Field(std::string_view label, std::string& text) {
    Overlay::Label(Overlay::NextRow(), label);
    Overlay::TextField(Overlay::NextRow(), text);
}

bool DeveloperForm::Button(std::string_view text) {
    return Overlay::Button(Overlay::NextRow(), text);
}

void DeveloperForm::Label(std::string_view text) {
    Overlay::Label(Overlay::NextRow(), text);
}

void DeveloperForm::DrawWaiting() const {
    if (!waitingData) {
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    // On a screen 720 high the bar runs from 688 to 710, which leaves 10 below it.
    const float top = static_cast<float>(Screen::Height()) - WAITING_ABOVE_BOTTOM;
    Overlay::Box({0.0f, top, width, WAITING_HEIGHT}, "Waiting...");
}

void DeveloperForm::StartWaiting() {
    waitingData = true;
    startOperationTime = DateTime::Now();
}

void DeveloperForm::Answered(bool ok, std::string_view error) {
    waitingData = false;
    // Counted from the latest StartWaiting, so a second start before the answer restarts the
    // clock.
    operationTimeLen = DateTime::Now() - startOperationTime;
    resultOp = ok ? std::string("Ok") : fmt::format("Error. Desc: {}", error);
}

}  // namespace vallundo
