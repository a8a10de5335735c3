#include "avatar/player/player_avatar_input.h"

#include "avatar/avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "character/quality_manager.h"
#include "core/startup/host_adapters.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarInput);

namespace {

/// Below this a stick or an axis counts as centred on a phone, where tilt steers.
constexpr float AXIS_DEAD_ZONE = 0.1f;

bool JumpKeyHeld() {
    return Input::IsHeld(Key::X) || Input::IsHeld(PadButton::South);
}

bool JumpKeyPressed() {
    return Input::WasPressed(Key::X) || Input::WasPressed(PadButton::South);
}

bool JumpKeyReleased() {
    return Input::WasReleased(Key::X) || Input::WasReleased(PadButton::South);
}

bool BrakeKeyHeld() {
    return Input::IsHeld(Key::Z) || Input::IsHeld(PadButton::West);
}

bool BrakeKeyPressed() {
    return Input::WasPressed(Key::Z) || Input::WasPressed(PadButton::West);
}

bool ClipOnPadConnected() {
    return MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected();
}

}  // namespace

void PlayerAvatarInput::Describe(Fields& fields) {
    AvatarInput::Describe(fields);
    fields.Add("Curve", Curve);
    fields.Add("UseCurve", UseCurve);
    fields.Add("MaxInputAccelerationY", MaxInputAccelerationY);
    fields.Add("BrakingSlalomInputDeadZone", BrakingSlalomInputDeadZone);
}

float PlayerAvatarInput::Shaped(float raw) const {
    return UseCurve ? Curve.Evaluate(raw) : raw;
}

void PlayerAvatarInput::OnUpdateInput() {
    const bool touchPlatform = Application::CurrentPlatform() == Platform::Android;
    const Buttons buttons = touchPlatform ? ReadMobile() : ReadKeyboard();
    MapButtons(buttons, avatar ? avatar->ActiveVehicle() : nullptr);
    if (ignoreMovementInput) {
        HorizontalRotation = 0.0f;
        Swipe = false;
        UseVehicle = false;
        SetJump(false);
        JumpDown = false;
        Brake = false;
        BrakeSlalom = false;
    }
}

PlayerAvatarInput::Buttons PlayerAvatarInput::ReadKeyboard() {
    HorizontalRotation = Shaped(Input::AxisValue(Axis::Horizontal));
    // The pad's north button presses Space too.
    Swipe = Swipe || Input::WasPressed(Key::Space);
    return {JumpKeyHeld(), JumpKeyPressed(), JumpKeyReleased(), BrakeKeyHeld(), BrakeKeyPressed()};
}

PlayerAvatarInput::Buttons PlayerAvatarInput::ReadMobile() {
    const float axis = Input::AxisValue(Axis::Horizontal);
    float steering = 0.0f;
    Buttons buttons;
    if (QualityManager::IsNvidiaShield()) {
        // A hand-held console: its stick steers and its own buttons jump and brake; the screen is not read.
        steering = std::abs(axis) < AXIS_DEAD_ZONE ? 0.0f : Shaped(axis);
        buttons.jumpHeld = Input::IsHeld(PadButton::South);
        buttons.jumpPressed = Input::WasPressed(PadButton::South);
        buttons.jumpReleased = Input::WasReleased(PadButton::South);
        buttons.brakeHeld = Input::IsHeld(PadButton::West);
        buttons.brakePressed = Input::WasPressed(PadButton::West);
    } else if (ClipOnPadConnected()) {
        const MogaInput& pad = *MogaInput::Instance();
        steering = Shaped(pad.GetAxisX());
        buttons.jumpHeld = pad.GetButtonA() || pad.GetButtonR2();
        buttons.jumpPressed = pad.GetButtonADown();
        buttons.jumpReleased = pad.GetButtonAUp();
        buttons.brakeHeld = pad.GetButtonB() || pad.GetButtonL2();
        buttons.brakePressed = pad.GetButtonBDown();
    } else {
        steering = Shaped(Input::Acceleration().x);
        if (std::abs(axis) >= AXIS_DEAD_ZONE) {
            steering += Shaped(axis);
        }
        buttons.brakeHeld = BrakeKeyHeld();
        buttons.brakePressed = BrakeKeyPressed();
        buttons.jumpHeld = JumpKeyHeld() || Input::IsHeld(Key::Return);
        buttons.jumpPressed = JumpKeyPressed() || Input::WasPressed(Key::Return);
        buttons.jumpReleased = JumpKeyReleased() || Input::WasReleased(Key::Return);
        ReadTouches(buttons);
    }
    HorizontalRotation = Clamp(steering, -MaxInputAccelerationY, MaxInputAccelerationY) / MaxInputAccelerationY;
    return buttons;
}

void PlayerAvatarInput::ReadTouches(Buttons& buttons) {
    const int halfWidth = Screen::Width() / 2;
    for (const Touch& touch : Input::Touches()) {
        const bool began = touch.Phase == TouchPhase::Began;
        const bool ended = touch.Phase == TouchPhase::Ended;
        if (touch.Position.x > static_cast<float>(halfWidth)) {
            buttons.jumpHeld = true;
            buttons.jumpPressed = buttons.jumpPressed || began;
            buttons.jumpReleased = buttons.jumpReleased || ended;
        } else {
            buttons.brakeHeld = true;
            buttons.brakePressed = buttons.brakePressed || began;
        }

        const auto start =
            std::ranges::find(touchStartPositionByFingerId, touch.FingerId, &std::pair<int, Vec2>::first);
        if (began) {
            if (start != touchStartPositionByFingerId.end()) {
                start->second = touch.Position;
            } else {
                touchStartPositionByFingerId.emplace_back(touch.FingerId, touch.Position);
            }
        } else if (ended && start != touchStartPositionByFingerId.end()) {
            const float swipeHeight = static_cast<float>(Screen::Height()) * SWIPE_SCREEN_HEIGHT;
            Swipe = Swipe || std::abs(touch.Position.y - start->second.y) > swipeHeight;
        }
    }
}

void PlayerAvatarInput::MapButtons(const Buttons& buttons, const Vehicle* vehicle) {
    const bool fuelled = vehicle != nullptr && vehicle->HasFuel();
    const bool mayJump = !fuelled || vehicle->allowJumping;
    const bool mayBrake = !fuelled || vehicle->allowBraking;

    if (mayJump) {
        SetJump(buttons.jumpHeld);
        JumpDown = JumpDown || buttons.jumpPressed;
        JumpReleased = JumpReleased || buttons.jumpReleased;
    } else {
        SetJump(false);
        JumpDown = false;
        JumpReleased = false;
    }

    if (mayBrake) {
        Brake = buttons.brakeHeld;
        BrakeSlalom = buttons.brakeHeld && std::abs(HorizontalRotation) > BrakingSlalomInputDeadZone;
    } else {
        Brake = false;
        BrakeSlalom = false;
    }

    if (!fuelled) {
        UseVehicle = false;
        return;
    }
    const bool brakeUses = buttons.brakeHeld && !vehicle->allowBraking;
    const bool jumpUses = buttons.jumpHeld && !vehicle->allowJumping;
    if (!brakeUses && !jumpUses) {
        UseVehicle = false;
    } else if (vehicle->inputMode == VehicleInputMode::Continuous) {
        UseVehicle = true;
    } else {
        UseVehicle = (brakeUses && buttons.brakePressed) || (jumpUses && buttons.jumpPressed);
    }
}

}  // namespace vallundo
