/*
 * Turns pointer gestures and typed digits into movements of the code wheels. The frame step takes
 * a press, then a release, then the drag, and last the typed digits; the held wheel and the
 * press's place and time carry a gesture from one frame to the next. Typing keeps no position of
 * its own: it reads from the pad controller's selection which wheel is meant, and moves that
 * selection on after each digit.
 */
#include "screens/codes/cheat_console.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "screens/codes/cheat_console_wheel.h"

namespace vallundo {
namespace {

/// A gesture shorter than this counts as this long, so that no flick is infinitely fast.
constexpr double SHORTEST_GESTURE_MS = 1.0;

/// The digits typed in this frame, in order: the text typed, or else the digit keys pressed. At the desktop a player
/// types a code's digits rather than turning each wheel to them with the arrows.
std::vector<int> TypedDigits() {
    std::vector<int> digits;
    for (const char typed : Input::TypedText()) {
        if (typed >= '0' && typed <= '9') {
            digits.push_back(typed - '0');
        }
    }
    // One keystroke can show up both as text and as a pressed key, so the keys count only when no
    // digit came as text; otherwise a digit could be entered twice.
    if (!digits.empty()) {
        return digits;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        if (Input::WasPressed(static_cast<Key>(static_cast<int>(Key::Digit0) + digit))) {
            digits.push_back(digit);
        }
    }
    return digits;
}

bool PopupShowing() {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    return popups != nullptr && popups->IsShowingPopup();
}

}  // namespace

REGISTER_COMPONENT(CheatConsole);

CheatConsoleWheel* CheatConsole::WheelHeldBy(SceneObject& area) {
    if (auto* wheel = area.GetComponent<CheatConsoleWheel>()) {
        return wheel;
    }
    // Only direct children are searched, so an area with its wheels two levels down yields null.
    for (Transform* child : area.GetTransform().Children()) {
        if (auto* wheel = child->Object().GetComponent<CheatConsoleWheel>()) {
            return wheel;
        }
    }
    return nullptr;
}

void CheatConsole::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("cam", cam);
    fields.Add("wheel", wheel);
    fields.Add("send", send);
}

float CheatConsole::FlickSpeed(Vec2 from, Vec2 to, TimeSpan held) {
    // Only vertical travel decides whether there is a flick and which way it goes, but the speed
    // uses the whole distance. From (0, 0) to (30, -40) in 100 ms is 50 pixels, so 100 * 50 / 100
    // gives -50 degrees a second; 200 pixels sideways with 4 up gives 0.
    if (std::abs(to.y - from.y) < LEAST_FLICK_PIXELS) {
        return 0.0f;
    }
    // The lower bound also covers a negative duration, which a clock set back during the gesture
    // would give.
    const double milliseconds = std::max(held.TotalSeconds() * 1000.0, SHORTEST_GESTURE_MS);
    const float speed = FLICK_FACTOR * Distance(from, to) / static_cast<float>(milliseconds);
    return to.y < from.y ? -speed : speed;
}

void CheatConsole::Tick() {
    const Vec2 pointer = Input::MousePosition();
    if (Input::WasPressed(MouseButton::Left)) {
        Press(pointer);
    }
    // Handled after the press, so a click that begins and ends within one frame still goes through
    // both, and before the drag, which then finds no wheel to move.
    if (Input::WasReleased(MouseButton::Left)) {
        Release(pointer);
    }
    if (Input::IsHeld(MouseButton::Left) && wheel) {
        // Only the travel since the last frame is passed on: 12 pixels up turn the wheel by 6
        // degrees.
        wheel->Move((pointer.y - moveMouseY) * DRAG_DEGREES_PER_PIXEL);
        moveMouseY = pointer.y;
    }
    if (!PopupShowing()) {
        for (const int digit : TypedDigits()) {
            TypeDigit(digit);
        }
    }
}

std::vector<WheelButton*> CheatConsole::UpArrows() const {
    std::vector<WheelButton*> arrows;
    for (WheelButton* arrow : GetComponentsInChildren<WheelButton>()) {
        if (arrow->IsUp && arrow->Wheel) {
            arrows.push_back(arrow);
        }
    }
    // Screen order stands for digit order here: the arrow furthest left belongs to the first
    // digit.
    std::ranges::sort(arrows, [](const WheelButton* a, const WheelButton* b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    return arrows;
}

void CheatConsole::TypeDigit(int digit) {
    GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    const GUI3DInteractiveObject* ringed = pad != nullptr ? pad->SelectedObject() : nullptr;
    const CheatConsoleWheel* ringedWheel = nullptr;
    // An up or a down arrow will do, since the match below goes by the wheel, not the arrow.
    if (const auto* arrow = ringed != nullptr ? ringed->GetComponent<WheelButton>() : nullptr) {
        ringedWheel = arrow->Wheel.Get();
    }
    const std::vector<WheelButton*> arrows = UpArrows();
    const auto at = std::ranges::find_if(
        arrows, [ringedWheel](const WheelButton* arrow) { return arrow->Wheel.Get() == ringedWheel; });
    // Away from the wheels, the code is typed from its first digit.
    const std::size_t index = at != arrows.end() ? static_cast<std::size_t>(at - arrows.begin()) : 0;
    // Reached only when there are no up arrows at all, as the index falls back to 0.
    if (index >= arrows.size()) {
        return;
    }
    arrows[index]->Wheel->SetDigit(digit);
    if (pad == nullptr) {
        return;
    }
    // With four arrows, a digit on index 2 moves on to index 3, and one on index 3 to send; if
    // send is not set, the selection stays.
    const Component* next = index + 1 < arrows.size() ? arrows[index + 1] : static_cast<const Component*>(send.Get());
    if (next != nullptr) {
        pad->MoveTo(*next);
    }
}

void CheatConsole::Press(Vec2 pointer) {
    // A popup in front takes the pointer for itself.
    if (!cam || PopupShowing()) {
        return;
    }
    const std::optional<RaycastHit> hit = Physics::Raycast(cam->ScreenPointToRay(pointer));
    if (!hit || !hit->Collider) {
        return;
    }
    wheel = WheelHeldBy(hit->Collider->Object());
    mousePos1 = pointer;
    mousePos2 = pointer;
    moveMouseY = pointer.y;
    time1 = DateTime::Now();
}

void CheatConsole::Release(Vec2 pointer) {
    mousePos2 = pointer;
    accel = FlickSpeed(mousePos1, mousePos2, DateTime::Now() - time1);
    if (wheel) {
        // A gesture too short to be a flick skips the impulse but still has the wheel settle.
        if (accel != 0.0f) {
            wheel->ApplyImpulse(accel);
        }
        wheel->FixAngle();
    }
    wheel = nullptr;
}

}  // namespace vallundo
