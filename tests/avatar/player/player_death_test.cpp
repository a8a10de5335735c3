/*
 * Plays whole deaths in a running game: respawn with a life left, the end of the run without one,
 * restarts, resurrects, warps and the reaper's chase. The base fixture spawns the run from its
 * templates, lays a track from a fixed seed and rides for two seconds, so each test begins with
 * the player sliding. Tests push him into a state, let frames run until the state machine reaches
 * the next one, and then check lives, death count, invulnerability and ragdoll. The chase tests
 * build on the same fixture and hold the player in a chosen state while the reaper's distance
 * changes.
 */
#include <gtest/gtest.h>

#include "avatar/actions/death_actions.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper.h"
#include "avatar/reaper/reaper_manager.h"
#include "character/char_helper.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/scene/scene_object.h"
#include "run/difficulty_parameters.h"
#include "run/game_logic.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"
#include "track/generators/track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// The player riding the endless run's track, with the run's life cycle, camera and reaper but no screens: an ended
/// run goes straight to its pay-out, as a scene without the resurrect offer does.
class RiderInRunTest : public EngineTest {
protected:
    RiderInRunTest() {
        // Chosen before the templates are spawned, so that the run is set up for this location and
        // difficulty.
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"template": "Run/RunFlow"})");
        Spawn(R"({"template": "Run/Track"})");
        Spawn(R"({"template": "Run/Characters"})");
        Spawn(R"({"template": "Run/Camera"})");
        Spawn(R"({"template": "Run/Chasers"})");
        RunFrames();
        player = CharHelper::GetAvatar();
        TrackManager& track = *TrackManager::Instance();
        track.Reset();
        // The seed is set before the generator's reset, so that the new track is built from it and
        // is the same in each test.
        track.CurrentPath()->Generator().SetRandomSeed(7);
        track.CurrentPath()->Generator().Reset(0);
        player->Reset(true, true);
        // Needs the finished track to put him on, so it follows the generator's reset.
        track.SetupPlayerPosition();
        RunSeconds(2.0);
    }

    ActionCode State() const { return player->GetStateMachine()->GetCurrentState(); }
    AvatarFlags& Flags() const { return *player->GetFlags(); }

    // Looks at the state after each frame and stops at the first match, so the caller sees the
    // state as it has just begun. Checks on timers that start with a state rely on this. The limit
    // is counted in frame time, so a slowed game clock does not stretch it.
    bool RideUntil(ActionCode state, double seconds) {
        for (double waited = 0.0; waited < seconds; waited += FRAME_SECONDS) {
            RunFrames();
            if (State() == state) {
                return true;
            }
        }
        return false;
    }

    void Die() {
        player->Kill(AvatarDeathType::Cut, 1);
        // Kill does not have to switch the state at once, so a few frames are allowed for it.
        ASSERT_TRUE(RideUntil(ActionCode::DEAD, 0.1));
    }

    PlayerAvatar* player = nullptr;
};

using PlayerDeathTest = RiderInRunTest;

TEST_F(PlayerDeathTest, WithALifeLeftHeRespawnsOnTheTrackAndTheRunGoesOn) {
    // The reset in the fixture leaves him exactly one life, which the respawn then uses up.
    ASSERT_EQ(player->GetInventory()->GetLives(), 1);
    const int deathsBefore = ConfigParams::Instance()->DeathsCount;
    Die();
    // Well past the time after which a last death ends the run.
    ASSERT_TRUE(RideUntil(ActionCode::RESPAWNING, 3.5));
    // DeathsCount goes up when a death ends the run, so a death that is followed by a respawn
    // leaves it alone.
    EXPECT_EQ(ConfigParams::Instance()->DeathsCount, deathsBefore);
    EXPECT_EQ(player->GetInventory()->GetLives(), 0);

    ASSERT_TRUE(RideUntil(ActionCode::SLIDING, 5.5));
    EXPECT_TRUE(player->Alive());
    // The grace starts as he begins to slide and runs down from there. The margin of 0.1 covers
    // the frame that has already passed.
    EXPECT_NEAR(Flags().damageInvulnerabilityTime, player->GetAttributes()->RespawnInvulnerabilityTime, 0.1f);
    RunSeconds(1.0);
    EXPECT_EQ(State(), ActionCode::SLIDING);
    EXPECT_GT(player->GetPhysics()->GetSpeed(), 15.0f);
}

TEST_F(PlayerDeathTest, TheLastDeathEndsTheRunOnceAfterItsTime) {
    const int deathsBefore = ConfigParams::Instance()->DeathsCount;
    // Takes the only life, so that the next death is the last.
    player->GetInventory()->ConsumeLife();
    Die();
    // The tumble changes the pace of time: the death's own clock counts.
    while (Flags().deadTime < ActPlayerDead::DEAD_TIME - 0.1f) {
        RunFrames();
    }
    // A tenth of a second before the time is up, the run must not have ended yet.
    EXPECT_EQ(ConfigParams::Instance()->DeathsCount, deathsBefore);
    RunSeconds(0.5);
    EXPECT_EQ(ConfigParams::Instance()->DeathsCount, deathsBefore + 1);
    RunSeconds(3.0);
    // He stays dead for these three seconds, and the end must not be counted again while he does.
    EXPECT_EQ(ConfigParams::Instance()->DeathsCount, deathsBefore + 1);
    EXPECT_EQ(State(), ActionCode::DEAD);
}

TEST_F(PlayerDeathTest, ARunStartedAfterTheLastDeathPutsTheRagdollAwayAndRidesOn) {
    player->GetInventory()->ConsumeLife();
    Die();
    // Waits half a second beyond the death's time, so that the run has already ended when it is
    // restarted.
    while (Flags().deadTime < ActPlayerDead::DEAD_TIME + 0.5f) {
        RunFrames();
    }
    AvatarRagdoll* ragdoll = player->Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_TRUE(ragdoll->IsLive());

    // As the try-again card's button does.
    GameLogic::Instance()->Reset();
    EXPECT_FALSE(ragdoll->IsLive());
    EXPECT_TRUE(player->avatarSceneObject->ActiveSelf());
    EXPECT_TRUE(player->GetCharController()->Enabled());
    // Read after the reset, so that only the new run's distance is measured. More than 30 in two
    // seconds means an average above 15 a second.
    const float before = Flags().travelledDistance;
    RunSeconds(2.0);
    EXPECT_EQ(State(), ActionCode::SLIDING);
    EXPECT_GT(Flags().travelledDistance - before, 30.0f);
    TakeErrors();  // No screens to go back to.
}

TEST_F(PlayerDeathTest, ARestartWhileRidingLeavesAnIdleRagdollAndThePaceThatTheRunSet) {
    AvatarRagdoll* ragdoll = player->Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_FALSE(ragdoll->IsLive());
    // Inactive objects are included because the idle ragdoll is switched off; without them the
    // joints would not be found and the comparison below would prove nothing.
    const std::size_t joints = ragdoll->avatarRagdollSkeletonRootTransform->Object()
                                   .GetComponentsInChildren<CharacterJoint>(Search::IncludeInactive)
                                   .size();
    // A pause that the run sets before its reset, as the film's end does for the tutorial's first card.
    Time::SetTimeScale(0.0f);

    GameLogic::Instance()->Reset();
    // The reset must not put the pace back to normal when no ragdoll was live, or the run's own
    // pause would be lost.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // Time has to move again before the ride below can show anything.
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(ragdoll->avatarRagdollSceneObject->ActiveSelf());
    EXPECT_TRUE(player->avatarSceneObject->ActiveSelf());
    EXPECT_TRUE(player->GetCharController()->Enabled());
    EXPECT_EQ(ragdoll->avatarRagdollSkeletonRootTransform->Object()
                  .GetComponentsInChildren<CharacterJoint>(Search::IncludeInactive)
                  .size(),
              joints)
        << "no joint is built twice";
    RunSeconds(1.0);
    EXPECT_EQ(State(), ActionCode::SLIDING);
    TakeErrors();  // No screens to go back to.
}

TEST_F(PlayerDeathTest, OnlyABoughtResurrectCostsBucksAndEitherGivesTheLongGrace) {
    struct Case {
        bool bought;
        int bucksLeft;
    };
    for (const Case test : {Case{true, 9}, Case{false, 10}}) {
        SCOPED_TRACE(test.bought ? "bought" : "earned");
        // The second case starts from a fresh player: the life is there to be consumed again and
        // the count of used resurrects is back at zero, which is why 1 is expected both times.
        player->Reset(true, true);
        PlayerAccount::GameData()->SetPlayerHardCash(10);
        player->GetInventory()->ConsumeLife();
        Die();
        RunSeconds(3.0);

        GameLogic::Instance()->Resurrect(test.bought);
        ASSERT_EQ(State(), ActionCode::RESPAWNING);
        // Of ten bucks the bought resurrect leaves nine, and the earned one leaves all ten.
        EXPECT_EQ(PlayerAccount::GameData()->PlayerHardCash(), test.bucksLeft);
        EXPECT_EQ(Flags().numberOfUsedResurrects, 1);
        EXPECT_EQ(player->GetInventory()->GetLives(), 1);

        ASSERT_TRUE(RideUntil(ActionCode::SLIDING, 5.5));
        EXPECT_NEAR(Flags().damageInvulnerabilityTime, player->GetAttributes()->ResurrectInvulnerabilityTime, 0.1f);
        // The mark is only needed to choose the longer grace, and is cleared by the time he slides
        // again.
        EXPECT_FALSE(Flags().resurrected);
        TakeErrors();  // No screens to go back to.
    }
}

TEST_F(PlayerDeathTest, AWarpRacesAlongTheTrackAndDropsHimAtAChunksStartWithGrace) {
    const float before = Flags().travelledDistance;
    Flags().WarpHit(1.0f, 200.0f, false);
    ASSERT_TRUE(RideUntil(ActionCode::WARP, 0.1));
    // The controller is off for the length of the warp and must be back on when he lands.
    EXPECT_FALSE(player->GetCharController()->Enabled());
    ASSERT_TRUE(RideUntil(ActionCode::SLIDING, 4.0));
    // Far faster than a rider, and out at the start of a chunk.
    EXPECT_GT(Flags().travelledDistance - before, 100.0f);
    const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
    ASSERT_TRUE(below.chunk);
    TrackChunkHitInfo chunkStart;
    // Looks up where the chunk now under him begins, so that the distance ridden since its start
    // can be compared.
    TrackManager::Instance()->GetStartPosition(below.chunk.get(), chunkStart);
    EXPECT_LT(below.pathDistanceAbsolute - chunkStart.pathDistanceAbsolute, 5.0f);
    EXPECT_TRUE(player->GetCharController()->Enabled());
    EXPECT_GE(Flags().damageInvulnerabilityTime, player->GetAttributes()->RespawnInvulnerabilityTime - 0.1f);
}

/// The chase, stepped with the player held in one state or another.
class ReaperChaseTest : public RiderInRunTest {
protected:
    // The base constructor runs first and spawns the chasers, so the manager's instance exists
    // when the reference is bound.
    ReaperChaseTest() : reaper(*ReaperManager::Instance()) {}

    // Forces the state again whenever the state machine has left it on its own, and otherwise
    // leaves it alone. An uninterrupted hold is therefore a single entry into the state, which the
    // count of wall hits depends on.
    void Hold(ActionCode state, float seconds) {
        for (float held = 0.0f; held < seconds; held += static_cast<float>(FRAME_SECONDS)) {
            if (State() != state) {
                player->GetStateMachine()->SwitchTo(state);
            }
            RunFrames();
        }
    }

    ReaperManager& reaper;
};

TEST_F(ReaperChaseTest, EachWallHitIsOneLeapAndSoManyBringHimIntoView) {
    reaper.Reset();
    const int hits = DifficultyParameters::Instance()->GetParametersByDifficulty().reaperMaxPlayerHitWalls;
    ASSERT_GE(hits, 2);
    const float farthest = reaper.MaxDistanceWithDifficulty();
    // The whole distance is shared out evenly over the allowed hits, so with two hits each leap
    // covers half of it.
    const float leap = farthest / static_cast<float>(hits);
    ASSERT_FLOAT_EQ(reaper.Distance, farthest);
    // A long contact counts once.
    Hold(ActionCode::HIT_WALL, 0.5f);
    EXPECT_NEAR(reaper.Distance, farthest - leap, 0.01f);
    // Starts at 1 because the long contact above was the first hit.
    for (int hit = 1; hit < hits; ++hit) {
        // A moment of sliding ends the contact, so that the next one counts as a new hit.
        Hold(ActionCode::SLIDING, 0.02f);
        Hold(ActionCode::HIT_WALL, 0.1f);
    }
    // Never nearer than in view.
    EXPECT_TRUE(ReaperManager::IsReaperVisible());
    EXPECT_GE(reaper.Distance, reaper.VisibleDistance - 0.1f);
}

TEST_F(ReaperChaseTest, SeenHeHoldsOffWhileTheRiderJumpsAndWhenHeMissesTheChaseStartsOver) {
    reaper.Reset();
    // One unit inside the visible distance, so that he counts as seen from the next update on.
    reaper.Distance = reaper.VisibleDistance - 1.0f;
    Hold(ActionCode::SLIDING, 0.1f);
    ASSERT_TRUE(ReaperManager::IsReaperVisible());
    const float seen = reaper.Distance;
    Hold(ActionCode::JUMPING, 0.5f);
    // Half a second of jumping must not bring him any nearer.
    EXPECT_FLOAT_EQ(reaper.Distance, seen);

    reaper.ReaperMisses();
    // A miss first throws him back to two thirds of the greatest distance, and a moment of sliding
    // then takes him all the way out.
    EXPECT_NEAR(reaper.Distance, reaper.MaxDistanceWithDifficulty() * 2.0f / 3.0f, 0.01f);
    Hold(ActionCode::SLIDING, 0.1f);
    EXPECT_NEAR(reaper.Distance, reaper.MaxDistanceWithDifficulty(), 0.5f);
}

TEST_F(ReaperChaseTest, TheStrikeGoesThroughTheShield) {
    ASSERT_TRUE(player->CanUseShields());
    reaper.Reset();
    reaper.Distance = reaper.MinDistance;
    for (int step = 0; step < 200 && player->Alive(); ++step) {
        // He is put back within reach before each frame, so that his own movement cannot spoil the
        // strike. The limit of 200 frames ends the loop if no strike comes.
        reaper.Distance = reaper.MinDistance;
        RunFrames();
    }
    EXPECT_FALSE(player->Alive());
    EXPECT_EQ(Flags().deathType, AvatarDeathType::KilledByReaper);
    // The shield is still there afterwards: the strike passes it by and does not use it up.
    EXPECT_TRUE(player->CanUseShields());
}

}  // namespace
}  // namespace vallundo
