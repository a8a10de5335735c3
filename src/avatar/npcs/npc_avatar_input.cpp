/*
 * Feeds a rival's brain each frame and turns its answer into controls. OnUpdateInput writes the
 * present controls, floor, pose and action into the blackboard, lets NpcIA choose a state, runs
 * that state, and copies the controls back. The blackboard is the only channel between these
 * steps, so it must be filled before the brain runs and read after the state has run.
 */
#include "avatar/npcs/npc_avatar_input.h"

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/npc_states.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(NpcAvatarInput);

void NpcAvatarInput::Describe(Fields& fields) {
    AvatarInput::Describe(fields);
    fields.Add("alignTangentDistanceTolerance", alignTangentDistanceTolerance);
    fields.Add("detectCollisionDistance", detectCollisionDistance);
    fields.Add("detectJumpDistance", detectJumpDistance);
    fields.Add("maxChunkCenterDistance", maxChunkCenterDistance);
}

void NpcAvatarInput::OnCreatedHook() {
    UpdateBlackboardNpcParameters();
}

// The brain reads these copies, not the fields, so a field changed after creation has no effect
// until this is called again.
void NpcAvatarInput::UpdateBlackboardNpcParameters() {
    blackboard.alignTangentDistanceTolerance = alignTangentDistanceTolerance;
    blackboard.detectCollisionDistance = detectCollisionDistance;
    blackboard.detectJumpDistance = detectJumpDistance;
    blackboard.maxChunkCenterDistance = maxChunkCenterDistance;
}

void NpcAvatarInput::OnReset() {
    // With this false, a clear view ahead leaves his state as it is instead of switching him to
    // idle.
    blackboard.avoidingObstacle = false;
}

void NpcAvatarInput::OnUpdateInput() {
    if (state == nullptr) {
        state = &NpcStates::idle;
    }
    if (!ia) {
        ia = std::make_unique<NpcIA>();
    }
    const AvatarPhysics* physics = avatar ? avatar->GetPhysics() : nullptr;
    const AvatarStateMachine* machine = avatar ? avatar->GetStateMachine() : nullptr;
    // With no chunk below him there is nothing to steer by: brain and state are skipped and the
    // controls keep their last values.
    if (physics == nullptr || machine == nullptr || !physics->lastChunkBelowHitInfo.chunk) {
        return;
    }

    // What he knows.
    blackboard.HorizontalRotation = HorizontalRotation;
    blackboard.Jump = JumpDown;
    blackboard.UseVehicle = UseVehicle;
    blackboard.lastHitInfo = physics->lastChunkBelowHitInfo;
    const float halfWidth = blackboard.lastHitInfo.waypoint.halfWidth;
    // On a half-width of 10, a sideways distance of -9 gives -0.9. A waypoint without width counts
    // as the middle.
    blackboard.normalizedTangentDistance =
        halfWidth > 0.0f ? blackboard.lastHitInfo.pathTangetDistance / halfWidth : 0.0f;
    blackboard.position = GetTransform().Position();
    blackboard.forward = GetTransform().Forward();
    blackboard.state = machine->GetCurrentState();
    blackboard.stateTime = machine->GetCurrentActionTime();

    // What he does about it.
    state = ia->Update(blackboard, state);
    // The state just chosen acts in this same frame, and what it returns is where the next frame
    // begins.
    state = state->Update(blackboard);

    HorizontalRotation = blackboard.HorizontalRotation;
    SetJump(blackboard.Jump);
    JumpDown = blackboard.Jump;
    UseVehicle = blackboard.UseVehicle;
}

}  // namespace vallundo
