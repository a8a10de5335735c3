/*
 * Assembles a rider from separate avatar components, sets him on the run's streamed track and
 * offers helpers to measure his ride and put boxes in his way. The constructor builds the world
 * and the rider but does not place him; Start does that, and has to run before a ride or a
 * measurement. Each Start rebuilds the track from a seed, so one test can ride several tracks with
 * the same rider. Positions for boxes come from the track's own waypoints, which keeps them
 * aligned with its slope and bends.
 */
#include "avatar/ride_fixture.h"

#include "avatar/avatar_animation.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player_state_machine.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"
#include "track/generators/track_generator.h"
#include "track/track_rider.h"

namespace vallundo {
namespace {

// How deep, in metres, a placed box reaches below the floor.
constexpr float SINK = 0.5f;

/// The track's view of the test's rider.
class AvatarTrackRider final : public TrackRider {
public:
    // Set before the track is given this rider, since each method reads through it.
    Ref<Avatar> Rider;

    Vec3 Position() const override { return Rider->GetTransform().Position(); }
    const TrackChunkHitInfo& ChunkBelow() const override { return Rider->GetPhysics()->lastChunkBelowHitInfo; }
    void SetInScene(bool inScene) override { Rider->Object().SetActive(inScene); }
    void MoveTo(Vec3 position, Quat rotation, bool) override {
        Rider->GetTransform().SetPose(position, rotation);
        Rider->PositionWasResetted();
    }
};

}  // namespace

RideFixture::RideFixture() {
    // A clear track: the run's obstacles are left out.
    Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null},
        "overrides": {"Items": {"components": {"ItemFactory": {"obstacles": []}}}}})");
    Spawn(R"({"template": "Run/Track"})");
    RunFrames();

    SceneObject& rider = CreateObject("Rider");
    rider.SetLayer(LayerConstants::LAYER_PLAYER);
    rider.AddComponent<CharacterController>();
    // Takes the place of the avatar's usual input component, so the tests' controls are what the
    // state machine sees.
    input = &rider.AddComponent<HeldInput>();
    rider.AddComponent<AvatarAnimation>();
    machine = &rider.AddComponent<PlayerStateMachine>();
    physics = &rider.AddComponent<AvatarPhysics>();
    flags = &rider.AddComponent<AvatarFlags>();
    attributes = &rider.AddComponent<AvatarAttributes>();
    rider.AddComponent<AvatarInventory>();
    avatar = &rider.AddComponent<Avatar>();
    // Comes after all the sibling components have been added, so that the avatar finds them.
    avatar->Initialize();

    AvatarTrackRider& trackRider = CreateObject("TrackRider").AddComponent<AvatarTrackRider>();
    trackRider.Rider = avatar.Get();
    track = TrackManager::Instance();
    track->Rider = &trackRider;
}

void RideFixture::Start(int seed) {
    track->Reset();
    // The seed is set before the generator restarts, so equal seeds give equal tracks. The avatar
    // is reset before he is placed, which leaves him at rest at the start.
    track->CurrentPath()->Generator().SetRandomSeed(seed);
    track->CurrentPath()->Generator().Reset(0);
    avatar->Reset(true, true);
    track->SetupPlayerPosition();
    TakeErrors();  // The run has no game mode here, which the track reports.
}

void RideFixture::Ride(float seconds) {
    RunSeconds(seconds);
}

float RideFixture::HeightAboveFloor() const {
    const TrackChunkHitInfo below =
        track->CurrentPath()->GetChunkBelowInfo(Position(), DOWN, avatar->GetTransform().Forward(), 1.0f);
    // Without a floor the answer is far below any real height, so a comparison for being high
    // enough fails instead of passing by chance.
    return below.chunk ? below.hitDistance : -1000.0f;
}

SceneObject& PlaceBoxAhead(const Avatar& avatar, float ahead, float right, Vec3 size) {
    const TrackPath& path = *TrackManager::Instance()->CurrentPath();
    const TrackChunkHitInfo& below = avatar.GetPhysics()->lastChunkBelowHitInfo;
    // Measured along the track from the waypoint under the avatar, not in a straight line, so the
    // spot follows the bends.
    const TrackChunkHitInfo there =
        path.GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
    // Where no chunk is found that far ahead, the box goes to the waypoint below the avatar.
    const TrackWaypoint& waypoint = there.chunk ? there.waypoint : below.waypoint;
    // Starts 5 m above the track, shifted sideways, and looks down along the waypoint's normal for
    // the real floor. If none is found, the same 5 m are taken off again and the box stands at the
    // waypoint's own level.
    const Vec3 above = waypoint.position + waypoint.Tangent() * right + waypoint.Normal() * 5.0f;
    const TrackChunkHitInfo floor = path.GetChunkBelowInfo(above, -waypoint.Normal(), waypoint.Forward(), 1.0f);
    const Vec3 foot = floor.chunk ? floor.hitPoint : above - waypoint.Normal() * 5.0f;
    SceneObject& box = CreateObject("Obstacle");
    // Sunk, so that the rider meets its face and not its edge.
    box.GetTransform().SetPose(foot + waypoint.Normal() * ((size.y - SINK) * 0.5f), waypoint.rotation);
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    // The collider is taller by the sunk part while its top stays at size.y. For a height of 4 the
    // centre lies (4 - 0.5) / 2 = 1.75 above the floor and the collider is 4.5 high, so it runs
    // from -0.5 to 4.
    collider.SetSize(size + Vec3{0.0f, SINK, 0.0f});
    return box;
}

}  // namespace vallundo
