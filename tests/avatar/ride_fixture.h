#pragma once

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "engine/physics/character_controller.h"
#include "support/engine_test.h"
#include "track/track_manager.h"

namespace vallundo {

/// Holds the controls as a test sets them; a press reaches the next physics step, as a real one would.
class HeldInput final : public AvatarInput {
public:
    /// The button goes down, and stays down until released.
    void PressJump() { pressPending = true; }
    void ReleaseJump() { releasePending = true; }

protected:
    void OnUpdateInput() override {
        if (pressPending) {
            SetJump(true);
            JumpDown = true;
            pressPending = false;
        } else if (releasePending) {
            SetJump(false);
            JumpReleased = true;
            releasePending = false;
        }
    }

private:
    bool pressPending = false;
    bool releasePending = false;
};

/// A solid box standing on the track's floor, so many metres ahead of the avatar and to the track's right of its
/// centre line, turned with the track. It is sunk into the snow, as the track's obstacles are.
SceneObject& PlaceBoxAhead(const Avatar& avatar, float ahead, float right, Vec3 size);

/// A rider of the player's machine on the run's streamed track, with no player, camera or run around it.
class RideFixture : public EngineTest {
protected:
    RideFixture();

    /// Onto the start of a fresh track of that seed, at rest.
    void Start(int seed = 7);
    /// Frames at 60 a second; answers whether the rider is still on the track.
    void Ride(float seconds);
    ActionCode State() const { return machine->GetCurrentState(); }
    Vec3 Position() const { return avatar->GetTransform().Position(); }
    /// Height above the floor found below, or a large negative value without one.
    float HeightAboveFloor() const;
    /// Metres to the right of the track's centre line.
    float Sideways() const { return physics->lastChunkBelowHitInfo.pathTangetDistance; }
    float HalfWidth() const { return physics->lastChunkBelowHitInfo.waypoint.halfWidth; }
    /// A solid box standing on the floor, so many metres ahead of the rider and to his right.
    SceneObject& PlaceBox(float ahead, float right, Vec3 size) { return PlaceBoxAhead(*avatar, ahead, right, size); }

    Ref<Avatar> avatar;
    Ref<HeldInput> input;
    Ref<AvatarPhysics> physics;
    Ref<AvatarFlags> flags;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarStateMachine> machine;
    Ref<TrackManager> track;
};

}  // namespace vallundo
