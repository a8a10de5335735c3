/*
 * Holds the rider's controls between reading and use, leaving the reading itself to subclass
 * hooks. UpdateInput gathers them while the avatar lives; InputProcessed then drops the one-shots,
 * so a later step does not act on them again. A held jump survives that and ends through SetJump
 * or Reset.
 */
#include "avatar/avatar_input.h"

#include "avatar/avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_pad_controller.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarInput);

void AvatarInput::SetJump(bool held) {
    if (held == jump) {
        return;
    }
    if (held) {
        LastJumpPressedTime = Time::GameTime();
    } else {
        LastJumpReleasedTime = Time::GameTime();
    }
    jump = held;
}

void AvatarInput::OnCreated() {
    Reset();
    avatar = GetComponent<Avatar>();
    OnCreatedHook();
}

void AvatarInput::Reset() {
    UseVehicle = false;
    // With no jump held, the earlier release stamp stays as it was.
    if (jump) {
        LastJumpReleasedTime = Time::GameTime();
        jump = false;
    }
    JumpDown = false;
    HorizontalRotation = 0.0f;
    Brake = false;
    BrakeSlalom = false;
    Swipe = false;
    OnReset();
}

void AvatarInput::UpdateInput() {
    if (!avatar) {
        avatar = GetComponent<Avatar>();
    }
    if (avatar && avatar->Alive()) {
        OnUpdateInput();
    }
}

void AvatarInput::InputProcessed() {
    const Vehicle* vehicle = avatar ? avatar->ActiveVehicle() : nullptr;
    // On a Single mode vehicle a use request lasts one step; otherwise it stays until Reset or a
    // subclass changes it.
    if (vehicle != nullptr && vehicle->inputMode == VehicleInputMode::Single) {
        UseVehicle = false;
    }
    JumpDown = false;
    JumpReleased = false;
    Swipe = false;
    OnInputProcessed();
}

bool AvatarInput::IsSkipPressed() {
    if (Input::WasPressed(MouseButton::Left) || GUI3DPadController::CheckPadFire()) {
        return true;
    }
    // On a Tegra 4 device only the mouse and the pad's confirm skip.
    if (QualityManager::IsTegra4()) {
        return false;
    }
    // A finger that was already down does not pass this test.
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Began) {
            return true;
        }
    }
    return Input::WasAnyPressed();
}

}  // namespace vallundo
