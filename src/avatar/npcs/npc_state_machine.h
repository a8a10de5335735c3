#pragma once

#include "avatar/avatar_state_machine.h"

namespace vallundo {

/// A rival's machine: riding, sprinting, jumps, the air, wall hits, braking, slaloms and his death. He leaves his
/// death only by a reset, when he goes back to the pool or comes out of it.
class NpcStateMachine final : public AvatarStateMachine {
protected:
    void InitActions() override;
    void InitEventMatrix() override;

private:
    /// Killed, then fallen off the track.
    void AddDeadTransitions(ActionCode from);
};

}  // namespace vallundo
