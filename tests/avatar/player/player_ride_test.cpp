/*
 * Rides the player's template along a generated track with simulated keys and checks the states,
 * speeds, score and adrenaline that follow. The fixture spawns run, item and track objects, ties
 * the player to the track through a small TrackRider, and lets him ride for three seconds so that
 * the tests begin at speed. Keys set through RawInput stay down until a test lifts them, and take
 * effect only in the frames run afterwards. The tests therefore alternate between changing a key
 * and running frames until a state appears or a time limit passes.
 */
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "engine/input/raw_input.h"
#include "support/engine_test.h"
#include "track/generators/track_generator.h"
#include "track/track_manager.h"
#include "track/track_rider.h"

namespace vallundo {
namespace {

/// The track's view of the test's player.
class TestRider final : public TrackRider {
public:
    // Must be set before the track uses this rider, since each method goes straight through it.
    Ref<Avatar> Rider;

    Vec3 Position() const override { return Rider->GetTransform().Position(); }
    const TrackChunkHitInfo& ChunkBelow() const override { return Rider->GetPhysics()->lastChunkBelowHitInfo; }
    void SetInScene(bool inScene) override { Rider->Object().SetActive(inScene); }
    void MoveTo(Vec3 position, Quat rotation, bool) override {
        Rider->GetTransform().SetPose(position, rotation);
        // Called after the new pose is set, so that the avatar takes the jump in place as a reset
        // and not as distance ridden.
        Rider->PositionWasResetted();
    }
};

/// The player's template on the run's streamed track, worked by the keys; no body, camera or run around him.
class PlayerRideTest : public EngineTest {
protected:
    PlayerRideTest() {
        Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
        Spawn(R"({"components": {"ItemFactory": {}, "ItemPool": {}}})");
        Spawn(R"({"template": "Run/Track"})");
        RunFrames();
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        player->Initialize();
        TestRider& rider = CreateObject("TestRider").AddComponent<TestRider>();
        rider.Rider = player;
        TrackManager& track = *TrackManager::Instance();
        // The rider is installed before the track is reset and the player placed, as the track
        // reaches the player through it.
        track.Rider = &rider;
        track.Reset();
        // The seed is set before the generator restarts, so the track is the same in each run of
        // the tests. The player's own Reset comes next, and he is put in position last.
        track.CurrentPath()->Generator().SetRandomSeed(7);
        track.CurrentPath()->Generator().Reset(0);
        player->Reset(true, true);
        track.SetupPlayerPosition();
        TakeErrors();  // The run has no game mode here, which the track reports.
        // Time to gather speed: the first test asserts at once that he is sliding at more than 20.
        RunSeconds(3.0);
    }

    ActionCode State() const { return player->GetStateMachine()->GetCurrentState(); }

    // Runs a frame before each look, so a state he is already in is not reported before one more
    // frame has passed. It sees the state at the end of frames only; one that comes and goes
    // within a frame is missed. On success he is left in the first frame of that state.
    bool RideUntil(ActionCode state, double seconds) {
        for (double waited = 0.0; waited < seconds; waited += FRAME_SECONDS) {
            RunFrames();
            if (State() == state) {
                return true;
            }
        }
        return false;
    }

    // The key is down for two frames. Its release is noticed in the frames the caller runs next,
    // so a second tap needs some frames in between to count as a new press.
    void Tap(Key key) {
        RawInput::SetKey(key, true);
        RunFrames(2);
        RawInput::SetKey(key, false);
    }

    PlayerAvatar* player = nullptr;
};

TEST_F(PlayerRideTest, TheKeysJumpTwiceSprintBrakeAndSlalom) {
    ASSERT_EQ(State(), ActionCode::SLIDING);
    ASSERT_GT(player->GetPhysics()->GetSpeed(), 20.0f);

    Tap(Key::X);
    EXPECT_TRUE(RideUntil(ActionCode::JUMPING, 0.2));
    // Lets the release of the first tap through while he is still in the air, so the next tap is a
    // fresh press and makes the double jump.
    RunSeconds(0.2);
    Tap(Key::X);
    EXPECT_TRUE(RideUntil(ActionCode::DOUBLE_JUMPING, 0.2));
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 3.0));

    // Held through the landing, the jump becomes a sprint.
    RawInput::SetKey(Key::X, true);
    EXPECT_TRUE(RideUntil(ActionCode::JUMPING, 0.2));
    EXPECT_TRUE(RideUntil(ActionCode::SPRINTING, 2.0));
    // A further second shows that the sprint lasts as long as the key is held and is not a passing
    // state.
    RunSeconds(1.0);
    EXPECT_EQ(State(), ActionCode::SPRINTING);
    EXPECT_GT(player->GetPhysics()->GetSpeed(), 40.0f);
    RawInput::SetKey(Key::X, false);
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 0.5));

    // The direction goes down together with the brake key, as the brake alone leads to BRAKING,
    // which the last part of the test checks.
    RawInput::SetKey(Key::Right, true);
    RawInput::SetKey(Key::Z, true);
    EXPECT_TRUE(RideUntil(ActionCode::SLALOMING, 0.5));
    RawInput::SetKey(Key::Right, false);
    RawInput::SetKey(Key::Z, false);
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 1.0));

    RunSeconds(1.0);
    RawInput::SetKey(Key::Z, true);
    EXPECT_TRUE(RideUntil(ActionCode::BRAKING, 0.5));
    RunSeconds(0.5);
    EXPECT_EQ(State(), ActionCode::BRAKING);
    RawInput::SetKey(Key::Z, false);
    EXPECT_TRUE(RideUntil(ActionCode::SLIDING, 0.5));
}

TEST_F(PlayerRideTest, RidingScoresItsDistanceAndSprintingRaisesTheAdrenaline) {
    const AvatarFlags& flags = *player->GetFlags();
    const int scoreBefore = flags.score;
    const float distanceBefore = flags.travelledDistance;
    RunSeconds(2.0);
    // More than 40 m in 2 s means an average above 20 m/s, the same floor that the first test puts
    // under his speed.
    EXPECT_GT(flags.travelledDistance - distanceBefore, 40.0f);
    EXPECT_GT(flags.score, scoreBefore);

    RawInput::SetKey(Key::X, true);
    RideUntil(ActionCode::SPRINTING, 2.0);
    RunSeconds(2.0);
    // Measured while the key is still down, so the sprint is what has been feeding the meter.
    EXPECT_GT(flags.adrenaline, 10.0f);
    RawInput::SetKey(Key::X, false);
}

}  // namespace
}  // namespace vallundo
