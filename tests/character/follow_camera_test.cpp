/*
 * Spawns the run's templates, slides the rider down a seeded track and checks where the follow
 * camera stands and looks in each phase: sliding, pause, sprint, respawn, reset and resurrection.
 * The fixture's constructor brings the run to a steady slide, and its helpers then read the
 * rider's state machine and physics. Most tests step frame by frame until a state is reached, then
 * compare camera poses. Poses are copied before stepping, since the transforms change under the
 * references.
 */
#include "avatar/actions/respawn_actions.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/resurrect_animation.h"
#include "character/char_helper.h"
#include "engine/input/raw_input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "support/engine_test.h"
#include "track/generators/track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// The run's rider, track and camera, on a track of a fixed seed that streams as the run's does.
class FollowCameraTest : public EngineTest {
protected:
    // The order matters. The location is chosen before the templates spawn, and the singletons are
    // fetched after them. The generator gets its seed before its reset, so the chunks it lays
    // repeat from run to run, and the rider is placed only once that track is there. The last
    // three seconds let the start play out into sliding.
    explicit FollowCameraTest(LocationType location = LocationType::FrozenLane) {
        LevelStartPreferences::SelectLocation(location, DifficultyType::Easy);
        Spawn(R"({"template": "Run/RunFlow"})");
        Spawn(R"({"template": "Run/Track"})");
        Spawn(R"({"template": "Run/Characters"})");
        Spawn(R"({"template": "Run/Camera"})");
        RunFrames();
        player = CharHelper::GetAvatar();
        TrackManager& track = *TrackManager::Instance();
        track.Reset();
        track.CurrentPath()->Generator().SetRandomSeed(7);
        track.CurrentPath()->Generator().Reset(0);
        player->Reset(true, true);
        track.SetupPlayerPosition();
        TakeErrors();  // The run has no game mode here, which the track reports.
        follow = CameraFollowPlayer::Instance();
        RunSeconds(3.0);
    }

    ActionCode State() const { return player->GetStateMachine()->GetCurrentState(); }
    /// How far the respawn has come, or its end outside it.
    ActRespawningState RespawnState() const {
        // The cast gives null while any other action is current. The END returned then also stops
        // the loops that wait on FALL or SPLINE.
        const auto* respawn = dynamic_cast<const ActPlayerRespawning*>(player->GetStateMachine()->GetCurrentAction());
        return respawn != nullptr ? respawn->RespawnState() : ActRespawningState::END;
    }
    /// Killed with a life left, up to the respawn.
    void DieAndRespawn() {
        ASSERT_GE(player->GetInventory()->GetLives(), 1);
        player->Kill(AvatarDeathType::Cut, 1);
        // At most 300 frames, five seconds at 60 a second, so a death that never leads to a
        // respawn fails the assertion below instead of hanging.
        for (int frame = 0; frame < 300 && State() != ActionCode::RESPAWNING; ++frame) {
            RunFrames();
        }
        ASSERT_EQ(State(), ActionCode::RESPAWNING);
    }
    /// The camera as the track below the player sees it: x right, y up along the floor's normal, z ahead.
    Vec3 CameraFromPlayer() const {
        const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
        const Vec3 offset = follow->GetTransform().Position() - player->GetTransform().Position();
        // The heading is flattened so that a slope does not leak into the distance ahead, while
        // the height is the plain difference in world y. For a rider heading along +z, a camera 3
        // above and 8 behind gives (0, 3, -8).
        const Vec3 ahead = Normalized(WithY(below.waypoint.Forward(), 0.0f));
        return {Dot(offset, Cross(UP, ahead)), offset.y, Dot(offset, ahead)};
    }

    PlayerAvatar* player = nullptr;
    CameraFollowPlayer* follow = nullptr;
};

TEST_F(FollowCameraTest, TheCameraRidesBehindAndAboveTheRiderAndHoldsStillWhileThePauseLasts) {
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(State(), ActionCode::SLIDING);
    for (int check = 0; check < 5; ++check) {
        RunSeconds(0.5);
        const Vec3 seen = CameraFromPlayer();
        EXPECT_LT(seen.z, -6.0f);
        EXPECT_GT(seen.z, -10.0f);
        EXPECT_GT(seen.y, 1.0f);
        EXPECT_LT(seen.y, 5.5f);
        EXPECT_LT(std::abs(seen.x), 3.0f);
    }

    PauseManager::Instance()->SetPause(true);
    const Vec3 held = follow->GetTransform().Position();
    const Quat turned = follow->GetTransform().Rotation();
    // Frames go on running during the pause, so the exact comparisons show that none of them moved
    // the camera.
    RunSeconds(1.0);
    EXPECT_EQ(follow->GetTransform().Position(), held);
    EXPECT_EQ(follow->GetTransform().Rotation(), turned);
}

TEST_F(FollowCameraTest, ASprintClosesInAndWidensTheViewAndTheViewComesBackAfterIt) {
    const Camera& view = *follow->Cam();
    // Holding the jump through a landing sprints.
    RawInput::SetKey(Key::X, true);
    // The key stays down until the sprint begins, for three seconds at most, and is let go
    // afterwards so that a later landing does not start another.
    for (int frame = 0; frame < 180 && State() != ActionCode::SPRINTING; ++frame) {
        RunFrames();
    }
    RawInput::SetKey(Key::X, false);
    ASSERT_EQ(State(), ActionCode::SPRINTING);
    float widest = 0.0f;
    // FollowDelta.z is negative behind the rider, so the nearest view is the largest value: -8.35
    // is closer than the resting -8.4. The start of -100 lies far below both.
    float nearest = -100.0f;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames();
        widest = std::max(widest, view.FieldOfView);
        nearest = std::max(nearest, follow->FollowDelta.z);
    }
    EXPECT_GT(widest, 60.2f);
    EXPECT_GT(nearest, -8.35f);

    // Long enough for the sprint to end and the view to ease back. The tight comparisons need it
    // to arrive at its resting values, not just approach them.
    RunSeconds(6.0);
    ASSERT_NE(State(), ActionCode::SPRINTING);
    EXPECT_FLOAT_EQ(view.FieldOfView, 60.0f);
    EXPECT_NEAR(follow->FollowDelta.z, -8.4f, 1e-4f);
}

TEST_F(FollowCameraTest, TheCameraSwoopsAfterTheRespawnsArcThenHoldsStillWhileHeDropsAndSnapsBehindHim) {
    DieAndRespawn();
    const Vec3 atStart = follow->GetTransform().Position();
    // The state is tested as well, so a respawn that ends without a fall leaves the loop and fails
    // the assertion after it.
    while (State() == ActionCode::RESPAWNING && RespawnState() != ActRespawningState::FALL) {
        RunFrames();
    }
    ASSERT_EQ(RespawnState(), ActRespawningState::FALL);
    const Vec3 held = follow->GetTransform().Position();
    const Quat turned = follow->GetTransform().Rotation();
    EXPECT_GT(Distance(held, atStart), 5.0f) << "the arc's view follows him to the chunk";
    int fallFrames = 0;
    while (RespawnState() == ActRespawningState::FALL) {
        // Checked before each step, so the frame that ends the fall, where the camera snaps behind
        // the rider, is not compared with the held pose.
        EXPECT_EQ(follow->GetTransform().Position(), held);
        EXPECT_EQ(follow->GetTransform().Rotation(), turned);
        RunFrames();
        ++fallFrames;
    }
    EXPECT_GT(fallFrames, 2);
    ASSERT_EQ(State(), ActionCode::SLIDING);
    const Vec3 seen = CameraFromPlayer();
    EXPECT_LT(seen.z, -6.0f);
    EXPECT_GT(seen.y, 1.0f);
}

TEST_F(FollowCameraTest, AResetPutsTheCameraBehindTheRiderWhicheverWayHeFaces) {
    // A portal's cave runs back the way the track came; the other headings stand for bends.
    for (const float heading : {0.0f, 90.0f, 180.0f, -135.0f}) {
        SCOPED_TRACE(heading);
        Transform& rider = player->GetTransform();
        const Quat facing = AngleAxis(heading, UP);
        rider.SetRotation(facing);
        // No frame runs between the turn and the checks, so the reset alone has to place the
        // camera.
        follow->Reset();
        // Undoing the rider's rotation brings the offset into his own axes, where it must equal
        // FollowDelta at every heading. At 180 degrees a delta of -8.4 along z lies at +8.4 in the
        // world, and the inverse turns it back to -8.4.
        const Vec3 offset = Inverse(facing) * (follow->GetTransform().Position() - rider.Position());
        EXPECT_NEAR(offset.x, follow->FollowDelta.x, 1e-3f);
        EXPECT_NEAR(offset.y, follow->FollowDelta.y, 1e-3f);
        EXPECT_NEAR(offset.z, follow->FollowDelta.z, 1e-3f);
        EXPECT_GT(Dot(follow->GetTransform().Forward(), facing * FORWARD), 0.99f) << "looking his way";
    }
}

TEST_F(FollowCameraTest, AResurrectionsSkullyShowsAtNothingFirstGrowsInAndShrinksAwayAfterTheRespawn) {
    ResurrectAnimation& animation = *FindComponent<ResurrectAnimation>();
    const Transform& skully = *animation.animationTransform;
    ASSERT_FALSE(skully.Object().ActiveSelf()) << "hidden until a resurrection";
    // Raised before the switch, so that the respawn is already marked as a resurrection when it
    // begins.
    player->GetFlags()->resurrected = true;
    player->GetStateMachine()->SwitchTo(ActionCode::RESPAWNING);
    RunFrames();
    EXPECT_EQ(animation.State(), ResurrectAnimation::AnimationState::Intro);
    EXPECT_TRUE(skully.Object().ActiveSelf() && animation.animationCamera->Object().ActiveSelf());
    EXPECT_EQ(skully.LocalScale().x, 0.0f) << "the frame that shows it does not grow it yet";
    RunFrames();
    // One frame of growth from zero, a sixtieth of a second as a share of scaleTime.
    EXPECT_NEAR(skully.LocalScale().x, (1.0f / 60.0f) / animation.scaleTime, 1e-4f);
    // This outlasts the growth, and the exact 1 expected below means the scale stops there without
    // overshooting.
    RunSeconds(0.3);
    EXPECT_EQ(animation.State(), ResurrectAnimation::AnimationState::Rotating);
    EXPECT_EQ(skully.LocalScale().x, 1.0f);

    for (int frame = 0; frame < 600 && State() == ActionCode::RESPAWNING; ++frame) {
        RunFrames();
    }
    ASSERT_NE(State(), ActionCode::RESPAWNING);
    RunSeconds(0.3);
    EXPECT_EQ(animation.State(), ResurrectAnimation::AnimationState::None);
    EXPECT_FALSE(skully.Object().ActiveSelf());
}

class CaveFollowCameraTest : public FollowCameraTest {
protected:
    // The location goes through the base constructor because the track is built there; choosing it
    // in this body would come too late.
    CaveFollowCameraTest() : FollowCameraTest(LocationType::IcyCaves) {}
};

TEST_F(CaveFollowCameraTest, LedBackAlongTheCaveTheCameraRewindsTheTrackLookingDownIt) {
    DieAndRespawn();
    while (State() == ActionCode::RESPAWNING && RespawnState() != ActRespawningState::SPLINE) {
        RunFrames();
    }
    ASSERT_EQ(RespawnState(), ActRespawningState::SPLINE);
    const Vec3 start = follow->GetTransform().Position();
    Vec3 ahead = FORWARD;
    int splineFrames = 0;
    for (; RespawnState() == ActRespawningState::SPLINE; ++splineFrames) {
        RunFrames();
        const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
        // The frame just run may have ended the spline or left no chunk below, so the state is
        // read again before the checks. Skipped frames still count in splineFrames, and ahead
        // keeps its last good heading for the final check.
        if (!below.chunk || RespawnState() != ActRespawningState::SPLINE) {
            continue;
        }
        ahead = Normalized(WithY(below.hitForward, 0.0f));
        // A dot product above 0.999 allows under three degrees between the view and the track's
        // heading.
        EXPECT_GT(Dot(follow->GetTransform().Forward(), ahead), 0.999f);
        const auto floor = Physics::Raycast(Ray{follow->GetTransform().Position(), DOWN}, 30.0f,
                                            LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
        ASSERT_TRUE(floor.has_value());
        EXPECT_GT(floor->Distance, 2.0f) << "well above the floor";
    }
    EXPECT_GT(splineFrames, 30);
    // The camera's whole move is projected on the last heading, so below -20 means more than 20
    // units back against the track's direction.
    EXPECT_LT(Dot(follow->GetTransform().Position() - start, ahead), -20.0f) << "back up the track with him";
}

}  // namespace
}  // namespace vallundo
