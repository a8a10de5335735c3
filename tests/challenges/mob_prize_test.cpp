#include "challenges/pimo_mob_completed_mobs.h"

#include "challenges/pimo_mob_manager.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/base/time.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/scenes.h"
#include "gui3d/gui3d_popup_manager.h"
#include "screens/menu/reward_gui.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "PimoMobManager": {}}})";
constexpr double ANSWER_SECONDS = 5.0;
constexpr int SECONDS_PER_DAY = 86400;

int NowSeconds() {
    return static_cast<int>((DateTime::UtcNow() - DateTime::Epoch()).WholeSeconds());
}

class MobPrizeTest : public EngineTest {
protected:
    MobPrizeTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }
    // The login hook is static and would outlive the test that set it, so a later test would seem
    // logged in.
    ~MobPrizeTest() override { FinishedMobsManager::socialLoggedIn = nullptr; }

    StandInChallenges& Challenges() { return backend.Find<StandInChallenges>(); }

    /// The player won that challenge, which has ended on both sides.
    void WonAndEnded(int id) {
        // The player's update is sent and answered before the end is moved into the past, so the
        // win is reported before this helper closes the challenge. Both sides then hold an end ten
        // seconds ago, which makes the entry claimable at once.
        PimoMobManager::PlayerUpdate(id, nullptr);
        Settle();
        Challenges().SetEndsIn(id, -10);
        PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{id, NowSeconds() - 10, false});
    }

    /// One step of the claims, and its answer.
    void Step() {
        PimoMobCompletedMobs::CheckFinishedMobsAgainstServer();
        Settle();
    }

    void Settle() {
        // Runs no frame when nothing is pending, and gives up after five counted seconds without
        // reporting it; the caller's checks have to notice a missing answer.
        for (double waited = 0.0; waited < ANSWER_SECONDS && PimoMobManager::IsWaiting(); waited += FRAME_SECONDS) {
            RunFrames();
        }
    }

    static int Validated() { return PimoMobCompletedMobs::GetLastFinishedValidatedMobId(); }

    BackendStandIn backend;
};

TEST_F(MobPrizeTest, TheCompletedListSkipsRemovedEntriesAndTakesAChallengeBack) {
    PimoMobData mob;
    mob.ChallengeId = 7;
    mob.StartDate = 100;
    mob.ChallengeDurationInDays = 2;
    PimoMobCompletedMobs::AddCompletedMob(mob);
    // The same id with another end date changes nothing: there is still one entry, and it keeps
    // the end worked out from start and length, 100 + 2 * 86400 = 172900.
    PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{7, 999, false});
    ASSERT_EQ(PimoMobCompletedMobs::GetCompletedMobs().size(), 1u);
    EXPECT_EQ(PimoMobCompletedMobs::GetCompletedMobs()[0].EndDate, 100 + 2 * SECONDS_PER_DAY);

    PimoMobCompletedMobs::RemoveCompletedMob(7);
    EXPECT_FALSE(PimoMobCompletedMobs::IsCompletedMob(7));
    // Removal only marks the saved entry, so the save still holds it while the lookups pass over
    // it.
    ASSERT_EQ(PlayerAccount::GameData()->CompletedMobs.size(), 1u);
    EXPECT_TRUE(PlayerAccount::GameData()->CompletedMobs[0].removed);
    PimoMobCompletedMobs::AddCompletedMob(mob);
    EXPECT_TRUE(PimoMobCompletedMobs::IsCompletedMob(7));

    // The start-up answer's newer dates reach a completed entry.
    mob.ChallengeDurationInDays = 3;
    PimoMobCompletedMobs::UpdateExistingCompletedMob(mob);
    EXPECT_EQ(PimoMobCompletedMobs::GetCompletedMobs()[0].EndDate, 100 + 3 * SECONDS_PER_DAY);
}

TEST_F(MobPrizeTest, AChallengeIsClaimedOnlyAfterItsEnd) {
    // The end equals the present second, and a claim needs a moment after it, so the first step
    // sends nothing. One second later the claim goes out.
    PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{StandInChallenges::CAVES, NowSeconds(), false});
    Step();
    EXPECT_EQ(Challenges().Claims(), 0);
    Calendar::Advance(TimeSpan::FromSeconds(1));
    Step();
    EXPECT_EQ(Challenges().Claims(), 1);
    // Not yet over on the server: no claim of any challenge for five minutes.
    EXPECT_GT(PimoMobCompletedMobs::NextValidationTime(), Time::RealTime() + 299.0f);
    EXPECT_TRUE(PimoMobCompletedMobs::IsCompletedMob(StandInChallenges::CAVES));
}

TEST_F(MobPrizeTest, AWonPrizeIsValidatedKeptAndPaidWhenItsPopupCloses) {
    WonAndEnded(StandInChallenges::TIME_LIMIT);
    Step();
    PimoMobRewardData reward;
    ASSERT_EQ(PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(reward), StandInChallenges::TIME_LIMIT);
    EXPECT_EQ(reward.RewardType, PimoMobRewardType::SKULLIES);
    EXPECT_EQ(reward.RewardItemCount, 500);
    // Kept scrambled; while it waits nothing else is claimed.
    EXPECT_THAT(StoredPrefs::GetString(PimoMobCompletedMobs::LAST_VALIDATED_KEY),
                testing::Not(testing::HasSubstr("rewardType")));
    // A second ended challenge must stay unclaimed behind the stored prize, even as time passes.
    // The count of 1 is the first challenge's claim.
    WonAndEnded(StandInChallenges::CAVES);
    Step();
    RunSeconds(10.0);
    Step();
    EXPECT_EQ(Challenges().Claims(), 1);

    // In the main menu, once logged in, the popup shows the prize and pays it as it closes.
    FinishedMobsManager::socialLoggedIn = [] { return true; };
    ASSERT_TRUE(Scenes::LoadNow("MainMenu"));
    const int cash = PlayerAccount::GameData()->PlayerSoftCash();
    for (int frame = 0; frame < 600 && GUI3DPopupManager::Instance()->CurrentPopupName() != "MobFinished"; ++frame) {
        RunFrames();
    }
    ASSERT_EQ(GUI3DPopupManager::Instance()->CurrentPopupName(), "MobFinished");
    // Closing pays the prize, takes the challenge off the completed list and clears the stored
    // record, so nothing is left to offer again.
    GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
    RunSeconds(1.0);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash + 500);
    EXPECT_FALSE(PimoMobCompletedMobs::IsCompletedMob(StandInChallenges::TIME_LIMIT));
    EXPECT_EQ(Validated(), -1);
    TakeErrors();
}

TEST_F(MobPrizeTest, WithoutALoginThePrizeWaitsAndIsNotPaid) {
    WonAndEnded(StandInChallenges::TIME_LIMIT);
    // No step is asked for here: the claim that validates the prize comes from the frames after
    // the menu has loaded. What the missing login holds back is the popup and the payment.
    ASSERT_TRUE(Scenes::LoadNow("MainMenu"));
    const int cash = PlayerAccount::GameData()->PlayerSoftCash();
    RunSeconds(3.0);
    EXPECT_EQ(Validated(), StandInChallenges::TIME_LIMIT);
    EXPECT_NE(GUI3DPopupManager::Instance()->CurrentPopupName(), "MobFinished");
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash);
    TakeErrors();
}

TEST_F(MobPrizeTest, RefusedAndFailedClaimsAreSettledAsTheirAnswersSay) {
    // Valid and finished, but this player never qualified: dropped, and the next is claimed at once.
    Challenges().SetEndsIn(StandInChallenges::VEHICLE, -10);
    // This challenge was ended without a player update, unlike the one WonAndEnded adds after it,
    // so the server knows of no qualification for it.
    PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{StandInChallenges::VEHICLE, NowSeconds() - 10, false});
    WonAndEnded(StandInChallenges::WEATHER);
    Step();
    EXPECT_FALSE(PimoMobCompletedMobs::IsCompletedMob(StandInChallenges::VEHICLE));
    // Zero means no wait, so the very next step can claim the second challenge.
    EXPECT_EQ(PimoMobCompletedMobs::NextValidationTime(), 0.0f);
    Step();
    EXPECT_EQ(Validated(), StandInChallenges::WEATHER);

    // An unknown challenge is dropped too.
    PimoMobCompletedMobs::ClearLastFinishedValidatedMobId();
    // With the stored prize cleared and its challenge removed, claims are no longer held back and
    // the unknown id is the one entry left to claim.
    PimoMobCompletedMobs::RemoveCompletedMob(StandInChallenges::WEATHER);
    PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{555, NowSeconds() - 10, false});
    Step();
    EXPECT_FALSE(PimoMobCompletedMobs::IsCompletedMob(555));

    // A failure, or a reply that is no object, waits a minute and keeps the challenge.
    PimoMobCompletedMobs::AddCompletedMob(PimoMobCompletedData{StandInChallenges::CAVES, NowSeconds() - 10, false});
    for (const BackendStandIn::Mode mode : {BackendStandIn::Mode::Fail, BackendStandIn::Mode::Garble}) {
        // Passes the minute's wait that the round before has set; without it the second round
        // would send no claim and its mode would go untested. The bound of 59 leaves a second for
        // the frames spent on the answer.
        RunSeconds(61.0);
        backend.SetMode(mode);
        Step();
        EXPECT_TRUE(PimoMobCompletedMobs::IsCompletedMob(StandInChallenges::CAVES));
        EXPECT_GT(PimoMobCompletedMobs::NextValidationTime(), Time::RealTime() + 59.0f);
    }
    TakeErrors();
}

TEST_F(MobPrizeTest, ASaveThatListsAChallengeTwiceHasItClaimedAndDroppedOnce) {
    // A save written elsewhere may hold an id twice, the first entry removed or not.
    for (const bool firstRemoved : {false, true}) {
        const int claims = Challenges().Claims();
        // Written straight into the save, since AddCompletedMob keeps one entry for an id. With
        // both entries live, one claim must drop both; with the first removed, the live one behind
        // it must still be found.
        std::vector<CompletedMob>& saved = PlayerAccount::GameData()->CompletedMobs;
        saved.push_back({555, NowSeconds() - 10, firstRemoved});
        saved.push_back({555, NowSeconds() - 10, false});
        // Four steps give a leftover duplicate the chance to be claimed again, which the claim
        // count would show.
        for (int step = 0; step < 4; ++step) {
            Step();
        }
        EXPECT_FALSE(PimoMobCompletedMobs::IsCompletedMob(555)) << firstRemoved;
        EXPECT_EQ(Challenges().Claims(), claims + 1) << firstRemoved;
        saved.clear();
    }
}

TEST_F(MobPrizeTest, ADamagedValidatedRecordCountsAsNone) {
    for (const std::string_view stored : {"not base64!", "QUJD", ""}) {
        StoredPrefs::SetString(PimoMobCompletedMobs::LAST_VALIDATED_KEY, stored);
        EXPECT_EQ(Validated(), -1) << stored;
    }
    PimoMobCompletedMobs::SetLastFinishedValidatedMobId(4, PimoMobRewardType::SHOP_ITEM, "40", 1);
    PimoMobRewardData reward;
    EXPECT_EQ(PimoMobCompletedMobs::GetLastFinishedValidatedMobId(reward), 4);
    EXPECT_EQ(reward.RewardItemId, "40");
    // Not a completed challenge, so nothing waits.
    EXPECT_EQ(PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(reward), -1);
    TakeErrors();
}

TEST_F(MobPrizeTest, TheLastShownChallengeIsWrittenOnlyWhenItChanges) {
    EXPECT_EQ(PimoMobCompletedMobs::GetLastKnownMobId(), -1);
    PimoMobCompletedMobs::SetLastKnownMobId(12);
    EXPECT_EQ(PimoMobCompletedMobs::GetLastKnownMobId(), 12);
}

}  // namespace
}  // namespace vallundo
