/*
 * Checks the player's inventory, adrenaline, score and event handling against the real player
 * template, one rule to a test. The fixture picks location and difficulty, builds the run and its
 * track, then spawns the player, initializes him and disables his avatar component. From there the
 * tests write state straight into the avatar's flags or the account's game data, make one call or
 * dispatch one event, and read the result back. Much of that state depends on other state: the
 * profile level limits the adrenaline level, which in turn multiplies the score for distance, so a
 * test sets the profile level first.
 */
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/player/player_avatar_score.h"
#include "avatar/player/player_inventory.h"
#include "core/config_params.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "online/leaderboards/mirtel_leaderboards.h"
#include "online/mirtel_social.h"
#include "run/difficulty_parameters.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "shop/shop.h"
#include "support/engine_test.h"
#include "support/social_network_double.h"

namespace vallundo {
namespace {

/// The player's template in an endless run, standing still.
class PlayerPartsTest : public EngineTest {
protected:
    // Location and difficulty are chosen before anything is spawned. The distance test depends on
    // this choice: it asserts a multiplier of 1 for Easy and 0.25 points a metre for the Frozen
    // Lane.
    PlayerPartsTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
        Spawn(R"({"template": "Run/Track"})");
        RunFrames();
        TakeErrors();  // The run has no game mode here, which the track reports.
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        player->Initialize();
        player->SetEnabled(false);
        flags = player->GetFlags();
        inventory = player->GetComponent<PlayerInventory>();
    }

    PlayerAvatar* player = nullptr;
    AvatarFlags* flags = nullptr;
    PlayerInventory* inventory = nullptr;
};

// The cost is 2 to the power of the resurrections already used, held at 32: five used gives 32,
// and six, which would give 64, still gives 32.
TEST_F(PlayerPartsTest, EachResurrectionOfARunCostsTwiceTheLastUpToTheCap) {
    const int costs[] = {1, 2, 4, 8, 16, 32, 32, 32};
    for (int used = 0; used < Count(costs); ++used) {
        flags->numberOfUsedResurrects = used;
        EXPECT_EQ(inventory->GetResurrectCost(), costs[used]) << used << " used";
    }
    PlayerAccount::GameData()->SetPlayerHardCash(40);
    // With two used the next one costs 4, so a purse of 40 is left with 36.
    flags->numberOfUsedResurrects = 2;
    inventory->ConsumeResurrect();
    EXPECT_EQ(PlayerAccount::GameData()->PlayerHardCash(), 36);
}

// Reset starts a run with one life plus what was won for it. The first Reset gives 1 + 1 = 2 and
// uses up the prize, so the second gives 1. Two lives are then consumed where one is left, and the
// count stays at 0 instead of reaching -1.
TEST_F(PlayerPartsTest, ALifeWonForTheNextRunIsAddedOnceAndLivesStopAtNone) {
    inventory->AddLifeNextSession();
    inventory->Reset();
    EXPECT_EQ(inventory->GetLives(), 2);
    inventory->Reset();
    EXPECT_EQ(inventory->GetLives(), 1);
    inventory->ConsumeLife();
    inventory->ConsumeLife();
    EXPECT_EQ(inventory->GetLives(), 0);
}

TEST_F(PlayerPartsTest, TheVeryFirstRunHasAFreeShield) {
    ASSERT_EQ(inventory->Shields(), 0);
    // A plays count of 1 marks the first run. GetShields then answers 1 although Shields, the
    // owned count, is still 0; at a count of 2 both answer 0.
    ConfigParams::Instance()->PlaysCount = 1;
    EXPECT_EQ(inventory->GetShields(), 1);
    inventory->ConsumeShield();
    EXPECT_EQ(inventory->Shields(), 0) << "the gift is spent without touching the catalog";
    ConfigParams::Instance()->PlaysCount = 2;
    EXPECT_EQ(inventory->GetShields(), 0);
}

// A level spans 100 points of the meter, counted from level 1: 250 gives level 3 with 50 inside
// it, and 99.9 is cut to 99. A meter past the limit shows the highest level reachable with 99 in
// it. Profile level 1 stops at level 2 and profile level 40 at level 30.
TEST_F(PlayerPartsTest, TheMeterCountsLevelsUpToTheProfilesLevel) {
    PlayerAvatarAdrenaline& adrenaline = *player->Adrenaline();
    const struct {
        int profileLevel;
        float meter;
        int level;
        int withinLevel;
    } cases[] = {{1, 99.9f, 1, 99}, {1, 150.0f, 2, 50}, {1, 500.0f, 2, 99}, {40, 5000.0f, 30, 99}, {5, 250.0f, 3, 50}};
    for (const auto& test : cases) {
        PlayerAccount::GameData()->SetLevel(test.profileLevel);
        // ModifyAdrenaline adds to the meter, so it is emptied first; otherwise each case would
        // start from the sum of those before it.
        flags->adrenaline = 0.0f;
        adrenaline.ModifyAdrenaline(test.meter);
        EXPECT_EQ(adrenaline.GetLevel(), test.level) << test.meter << " at profile level " << test.profileLevel;
        EXPECT_EQ(adrenaline.GetAdrenaline(), test.withinLevel) << test.meter;
    }
}

TEST_F(PlayerPartsTest, DistancePaysByLocationLevelAndDifficultyAndCarriesWhatIsLeft) {
    // Profile level 10 leaves room for adrenaline level 3. At profile level 1 the same 250 points
    // would stop at level 2 and the expected scores would not hold.
    PlayerAccount::GameData()->SetLevel(10);
    player->Adrenaline()->ModifyAdrenaline(250.0f);  // Level 3.
    PlayerAvatarScore& score = *player->Score();
    ASSERT_EQ(score.GetScoreMultiplier(), 1) << "at Easy";
    ASSERT_EQ(score.MetersValue(), 0.25f) << "in the Frozen Lane";

    // 0.25 points a metre, 3 times for the level.
    const int before = flags->score;
    // 10 m at 0.25 times 3 is 7.5 points: 7 are paid and 0.5 is kept. Each further 0.4 m adds 0.3,
    // so the first brings the remainder to 0.8 and pays nothing, and the second brings it to 1.1
    // and pays the eighth point.
    score.OnIncreaseTravelledDistance(10.0f);
    EXPECT_EQ(flags->score - before, 7);
    score.OnIncreaseTravelledDistance(0.4f);
    EXPECT_EQ(flags->score - before, 7) << "0.8 of a point waits";
    score.OnIncreaseTravelledDistance(0.4f);
    EXPECT_EQ(flags->score - before, 8);
}

TEST_F(PlayerPartsTest, ARebuiltPlayerHearsEachEventOnce) {
    PlayerAccount::GameData()->SetLevel(10);
    // The fixture has already initialized him once. If this second call left the first set of
    // listeners in place, the bonus and the kill below would both count double.
    player->Initialize();
    const float bonus = DifficultyParameters::Instance()->GetParametersByDifficulty().adrReaperSpawn;
    GameEventDispatcher::Dispatch(nullptr, MissionEvent(MissionEvent::REAPER_SPAWN, 1));
    // Compared as a total and not as a difference, so the meter has to be empty before the event.
    EXPECT_EQ(flags->adrenaline, bonus);

    const int before = flags->score;
    GameEventDispatcher::Dispatch(nullptr, NpcKilledEvent(NpcType::Eskimo, NpcKilledEvent::KillType::Hit));
    EXPECT_EQ(flags->score - before, player->Score()->KillEskimoValue);
}

TEST_F(PlayerPartsTest, ANewBestIsKeptAndReachesTheBoardOnceTheSocialLoginIsThere) {
    auto network = std::make_unique<SocialNetworkDouble>();
    // The reference is taken before the pointer is moved away, so that the test can still change
    // the login after MirtelSocial has taken over the network.
    SocialNetworkDouble& social = *network;
    social.LoggedIn = false;
    MirtelSocial::UseNetwork(std::move(network));
    const MirtelLeaderboards& boards =
        *Spawn(R"({"components": {"MirtelLeaderboards": {"leaderboardsIds": ["score"], "lowToHighOrder": [false]}}})")
             .GetComponent<MirtelLeaderboards>();
    GameData& save = *PlayerAccount::GameData();
    save.Highscore = 100;

    flags->score = 500;
    player->Score()->SaveScore();
    EXPECT_EQ(save.Highscore, 500);
    EXPECT_FALSE(save.HighscoreSent) << "not logged in";
    // The entry still holds -1, which shows that the failed attempt put no score on the board.
    EXPECT_EQ(boards.Entries().front().score, -1);

    // Logged in by the next run's end, the unsent best goes, once.
    social.LoggedIn = true;
    // 300 does not beat the saved 500, so the best stays as it is while the login lets the pending
    // flag be settled.
    flags->score = 300;
    player->Score()->SaveScore();
    EXPECT_EQ(save.Highscore, 500);
    EXPECT_TRUE(save.HighscoreSent);
    EXPECT_EQ(boards.Entries().front().score, 300);
}

}  // namespace
}  // namespace vallundo
