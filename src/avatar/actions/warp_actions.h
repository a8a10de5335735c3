#pragma once

#include "avatar/actions/action.h"
#include "engine/math/rotation.h"

namespace vallundo {

class SoundChannel;
struct TrackChunkHitInfo;

/// A bolt of light races along the track, keeping its place across it, and drops the rider at the start of a chunk.
class ActWarp final : public IAction {
public:
    static constexpr float SMOOTH_TIME = 0.5f;
    /// Pieces of one step's way along the track, at most.
    static constexpr int MAX_TRACK_STEPS = 21;

    explicit ActWarp(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    /// The warping rider's pose on a track point, one metre above it or above a platform there. Over a platform the
    /// hit's forward is turned along the platform's slope.
    void GetAvatarPosition(TrackChunkHitInfo& hitInfoAhead, Vec3& newPosition, Quat& newRotation);

private:
    float warpSpeedT = 0.0f;
    float warpSpeedTarget = 0.0f;
    float warpSpeed = 0.0f;
    float warpTangentDistance = 0.0f;
    float warpNextSafePointDistanceAbsolute = 0.0f;
    Ref<SoundChannel> soundChannelWarpLoop;
};

/// Into a portal: the track manager builds the bonus cave, and the world turns white.
class ActPortalEnter final : public IAction {
public:
    static constexpr float TRANSITION_TIME = 0.01f;

    explicit ActPortalEnter(Avatar& avatar) : IAction(avatar, ActionCode::PORTAL_ENTER) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;

private:
    bool tinted = false;
};

/// Out of the bonus cave, back onto the main track.
class ActPortalExit final : public IAction {
public:
    static constexpr float TRANSITION_TIME = 0.01f;

    explicit ActPortalExit(Avatar& avatar) : IAction(avatar, ActionCode::PORTAL_EXIT) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
};

/// Routes back to the riding state of the mount that the avatar has, at once.
class ActSlidingVehicleSwitch final : public IAction {
public:
    explicit ActSlidingVehicleSwitch(Avatar& avatar) : IAction(avatar, ActionCode::SLIDING_VEHICLE_SWITCH) {
        instantAction = true;
    }

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {}
    void GetOut() override {}
    void Update(float) override {}
};

/// After the finish of a challenge or a race: the rider coasts on without steering while the camera still sees him.
/// The two ends differ only in their code, so they share this one motion.
class ActCoastAfterFinish : public IAction {
public:
    static constexpr float MAX_CAMERA_DISTANCE = 150.0f;

    ActCoastAfterFinish(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;
};

class ActMobFinished final : public ActCoastAfterFinish {
public:
    explicit ActMobFinished(Avatar& avatar) : ActCoastAfterFinish(avatar, ActionCode::MOB_FINISHED) {}
};

class ActVersusFinished final : public ActCoastAfterFinish {
public:
    explicit ActVersusFinished(Avatar& avatar) : ActCoastAfterFinish(avatar, ActionCode::VERSUS_FINISHED) {}
};

/// Before a race: mounted on the race's vehicle, if it has one, the avatar waits for the start.
class ActWaitingVersusStart final : public IAction {
public:
    explicit ActWaitingVersusStart(Avatar& avatar) : IAction(avatar, ActionCode::WAITING_VERSUS_START) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float) override {}
};

}  // namespace vallundo
