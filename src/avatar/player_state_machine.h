#pragma once

#include "avatar/avatar_state_machine.h"

namespace vallundo {

/// The player's machine: one action for each state that the player can be in, and the whole ordered table of the
/// player's transitions. A transition whose target has no action yet is passed over.
class PlayerStateMachine final : public AvatarStateMachine {
protected:
    void InitActions() override;
    void InitEventMatrix() override;

private:
    /// Lava, acid, a fall and plain death, first in every list but those of the end states.
    void AddDeadTransitions();
    /// Accelerator, then warp.
    void AddBoostTransitions(ActionCode from);
    /// The pickups of mounts and the portals.
    void AddVehicleTransitions(ActionCode from, ActionCode snowball, ActionCode snowmobile);
};

}  // namespace vallundo
