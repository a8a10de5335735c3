#include "screens/riding_pointer.h"

#include <string_view>

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"

namespace vallundo {

REGISTER_COMPONENT(RidingPointer);

namespace {

/// The run's screens on which the player rides.
bool RidingState(std::string_view state) {
    return state == "Hud" || state == "TutorialHud" || state == "IntroHud";
}

}  // namespace

void RidingPointer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ShowAfterMoveSeconds", ShowAfterMoveSeconds);
}

void RidingPointer::OnActivated() {
    lastPointer = Input::MousePosition();
}

void RidingPointer::OnDeactivated() {
    // The next scene starts with the pointer in sight.
    Application::SetPointerShown(true);
}

bool RidingPointer::Riding() {
    if (!GUI3DManager::IsAvailable() || GUI3DManager::Instance()->IsPopupShowing()) {
        return false;
    }
    return RidingState(GUI3DManager::SceneState()) && !GUI3DManager::ScreensAreChanging();
}

void RidingPointer::Tick() {
    const Vec2 pointer = Input::MousePosition();
    const bool moved = pointer != lastPointer;
    lastPointer = pointer;
    sinceMove = moved ? 0.0f : sinceMove + Time::RealDeltaTime();
    // A player who reaches for the mouse, for the pause button or anything else, finds the pointer where it is.
    const bool shown = !Riding() || sinceMove < ShowAfterMoveSeconds;
    if (shown != Application::IsPointerShown()) {
        Application::SetPointerShown(shown);
    }
}

}  // namespace vallundo
