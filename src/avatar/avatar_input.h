#pragma once

#include "engine/scene/component.h"

namespace vallundo {

class Avatar;

/// What the rider asks for, as the transition predicates read it. The base reads nothing: the player, the rival
/// skiers and the ghosts fill it in their own subclasses. The one-shot fields are cleared after every physics step,
/// so one frame's press is seen by exactly one step of the machine.
class AvatarInput : public Component {
public:
    bool JumpDown = false;              ///< The jump button went down since the last physics step.
    bool JumpReleased = false;          ///< It went up since then.
    float LastJumpPressedTime = 0.0f;   ///< Game time; stamped by SetJump.
    float LastJumpReleasedTime = 0.0f;  ///< Game time; stamped by SetJump.
    float HorizontalRotation = 0.0f;    ///< Steering, -1 to 1; positive to the right.
    bool UseVehicle = false;
    bool Brake = false;
    bool BrakeSlalom = false;  ///< Brake together with a tilt.
    bool Swipe = false;        ///< Drop the jetpack or leave a mount.

    /// The jump button is held.
    bool Jump() const { return jump; }
    /// A change stamps the press or the release time; the same value again does nothing.
    void SetJump(bool held);

    /// Drops every input; a held jump counts as released now.
    void Reset();
    /// Every frame, from the avatar; reads the controls only while the avatar is alive.
    void UpdateInput();
    /// Every physics step, right after the state machine: clears the one-shot inputs.
    void InputProcessed();

    /// A skip gesture in this frame: a key, a new touch, mouse button 0, pad button 0 or the pad's confirm. On a
    /// Tegra 4 device keys and touches do not count; the mouse press that a first finger also makes still does.
    static bool IsSkipPressed();

    Avatar* GetAvatar() const { return avatar; }

protected:
    void OnCreated() override;
    virtual void OnCreatedHook() {}
    virtual void OnUpdateInput() {}
    virtual void OnInputProcessed() {}
    virtual void OnReset() {}

    Ref<Avatar> avatar;

private:
    bool jump = false;
};

}  // namespace vallundo
