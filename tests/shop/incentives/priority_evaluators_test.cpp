/*
 * Checks the evaluators one by one, without an incentives manager. Each is run against a probe
 * incentive and must answer either -1, for not applicable, or the probe's own priority. The state
 * they look at is global: the save, the config counters, the network flag, the shop and the
 * missions. Tests therefore move one condition at a time, so that a change of the answer can be
 * traced to it.
 */
#include "shop/incentives/priority_evaluators.h"

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"
#include "run/missions/missions_manager.h"
#include "shop/offers/daily_reward_mgr.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

// Differs from -1 and 0, so an answer of 7 can only have been taken from the incentive.
constexpr int PRIORITY = 7;

class PriorityEvaluatorsTest : public EngineTest {
protected:
    // Every call builds a new probe, so no views carry over from one evaluation to the next unless
    // they are passed in.
    static int Run(PriorityEvaluator& evaluator, int views = 0) {
        Incentive incentive("Probe", nullptr, PRIORITY, {});
        incentive.ViewsCount = views;
        return evaluator.Evaluate(incentive);
    }
    static GameData& Save() { return *PlayerAccount::GameData(); }
};

TEST_F(PriorityEvaluatorsTest, TheAdrenalineHintAppliesOnlyInsideItsCapRange) {
    // Both bounds are 3 and both are inclusive, so exactly one cap passes while its neighbours 2
    // and 4 are refused.
    AdrenalineBonusCapEvaluator evaluator(3, 3);
    for (const auto& [cap, expected] : {std::pair{2, -1}, {3, PRIORITY}, {4, -1}}) {
        Save().SetBonusCap(cap);
        EXPECT_EQ(Run(evaluator), expected) << "bonus cap " << cap;
    }
}

TEST_F(PriorityEvaluatorsTest, TheRichHintNeedsTheMoneySomethingToBuyAndNoEarlierView) {
    Shop::Instance();
    LotsOfSkulliesEvaluator skullies(2000, false);
    Save().SetPlayerSoftCash(1999);
    EXPECT_EQ(Run(skullies), -1);
    Save().SetPlayerSoftCash(2000);
    // Money alone is not enough for the hint, so the catalog is checked first. If prices change,
    // the test stops here and does not blame the evaluator.
    ASSERT_TRUE(Shop::Instance()->CanPurchaseItemsSoftCash()) << "the catalog has something at 2000 skullies";
    EXPECT_EQ(Run(skullies), PRIORITY);
    EXPECT_EQ(Run(skullies, 1), -1) << "once seen it stays quiet";

    // The 2000 skullies from above are still in the save, so a refusal at 4 bucks shows that the
    // two currencies are judged apart.
    LotsOfSkulliesEvaluator bucks(5, true);
    Save().SetPlayerHardCash(4);
    EXPECT_EQ(Run(bucks), -1) << "the skullies that the player can spend do not count for the bucks' hint";
    Save().SetPlayerHardCash(5000);
    ASSERT_TRUE(Shop::Instance()->CanPurchaseItemsHardCash()) << "the catalog has something for 5000 bucks";
    EXPECT_EQ(Run(bucks), PRIORITY);
}

TEST_F(PriorityEvaluatorsTest, TheRatingQuestionWaitsForSessionsDaysAndTheRetry) {
    Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:9");
    // Connected for the whole table, so a -1 in a row comes from the counters and not from the
    // network.
    Network::SetConnected(true);
    ConfigParams& config = *ConfigParams::Instance();
    RateUsEvaluator evaluator(5, 1, 1);
    struct Case {
        int Sessions;
        int DaysFromFirstStart;
        bool Asked;
        int DaysFromLastQuestion;
        int Expected;
    };
    const Case cases[] = {
        {4, 1, false, 0, -1},        // too few sessions
        {5, 1, false, 0, PRIORITY},  // the first question
        {5, 0, false, 0, -1},        // on the first day only after the retry time
        {5, 3, true, 0, -1},         // asked today
        {5, 3, true, 1, PRIORITY},   // asked a day ago
    };
    for (const Case& test : cases) {
        config.sessionsCount = test.Sessions;
        config.daysFromFirstStart = test.DaysFromFirstStart;
        config.rateAsked = test.Asked;
        config.daysFromLastRateQuestion = test.DaysFromLastQuestion;
        EXPECT_EQ(Run(evaluator), test.Expected) << test.Sessions << " sessions, day " << test.DaysFromFirstStart;
    }
    // The config still holds the last row, which was just answered with the priority, so going
    // offline is the only change behind this -1.
    Network::SetConnected(false);
    EXPECT_EQ(Run(evaluator), -1) << "offline nobody is asked";
}

TEST_F(PriorityEvaluatorsTest, ShopItemRangesAndTheEvaluatorsThatNeverApply) {
    Shop& shop = *Shop::Instance();
    // The level must be exactly 1: before the purchase it is 0 and refused, after one step it is
    // accepted.
    ShopItemUpgradeLevelEvaluator magnetOnce(Shop::MAGNET_ID, 1, 1, false);
    EXPECT_EQ(Run(magnetOnce), -1);
    Save().SetPlayerSoftCash(100000);
    ASSERT_TRUE(shop.Purchase(Shop::MAGNET_ID));
    EXPECT_EQ(Run(magnetOnce), PRIORITY);
    // The range starts at 0, so an item merely not bought would pass; the -1 is due to the unknown
    // id.
    ShopItemUpgradeLevelEvaluator unknown(99999, 0, 10, false);
    EXPECT_EQ(Run(unknown), -1) << "an unknown item answers -1";

    // Level 0 is in range both times, so only the affordability check can change the answer. The
    // skullies left after the magnet do not help, because this step is paid in bucks.
    ShopItemUpgradeLevelEvaluator affordable(Shop::SKULLY_MULTIPLIER, 0, 0, true);
    Save().SetPlayerHardCash(0);
    EXPECT_EQ(Run(affordable), -1) << "validated: the next step must be affordable";
    Save().SetPlayerHardCash(1000);
    EXPECT_EQ(Run(affordable), PRIORITY);

    DailyOfferEvaluator offer;
    FacebookLoginEvaluator login;
    TapjoyRewardEvaluator wall;
    MobFinishedEvaluator mob;
    VersusPendingMatchAvailableEvaluator pendingRace;
    VersusSinglePlayerAvailableEvaluator stage;
    // The player has plenty of both currencies at this point and still none of these applies.
    for (PriorityEvaluator* never :
         std::initializer_list<PriorityEvaluator*>{&offer, &login, &wall, &mob, &pendingRace, &stage}) {
        EXPECT_EQ(Run(*never), -1);
    }
}

TEST_F(PriorityEvaluatorsTest, TheDailyRewardAndPendingEarningsFollowTheSave) {
    // Declared before the evaluator that is given it, so it is destroyed after it.
    DailyRewardMgr reward;
    DailyRewardEvaluator daily(reward);
    EXPECT_EQ(Run(daily), -1) << "nothing was paid at this visit";
    PendingEarningsEvaluator pending;
    EXPECT_EQ(Run(pending), -1);
    Save().PendingEarning = 40;
    EXPECT_EQ(Run(pending), PRIORITY);
}

TEST_F(PriorityEvaluatorsTest, AMissionHintNeedsAnOpenMissionOfItsKindAndVehicleInAnyLetterCase) {
    // The vehicle id is in lower case on purpose, to be matched with VehicleType::Jetpack
    // regardless of case.
    Spawn(R"({"components": {"MissionsManager": {"missionsInGame": [
        {"id": 1, "identifier": "ride", "missionType": "EquipVehicle", "usingVehicleId": "jetpack",
         "amountPerDifficulty": [{"amount": 3}]}]}}})");
    RunFrames(1);
    MissionsManager& missions = *MissionsManager::Instance();
    ASSERT_EQ(missions.GetActiveMissions().size(), 1u);
    ShopItemUpgradeLevelMissionEvaluator jetpack(Shop::JETPACK_FUEL_ID, 0, 3, {}, VehicleType::Jetpack);
    ShopItemUpgradeLevelMissionEvaluator snowball(Shop::SNOWBALL_FUEL_ID, 0, 3, {}, VehicleType::Snowball);
    // The first evaluator has an empty list of kinds and accepts the mission. This one names a
    // different kind and no vehicle, so the kind alone has to refuse it.
    ShopItemUpgradeLevelMissionEvaluator otherKind(Shop::JETPACK_FUEL_ID, 0, 3, {MissionType::ReachDistance},
                                                   VehicleType::None);
    EXPECT_EQ(Run(jetpack), -1) << "missions were handed out in this session";
    // Moves past the session in which the missions were handed out; until then even a matching
    // mission gives -1.
    missions.SessionStarted();
    EXPECT_EQ(Run(jetpack), PRIORITY);
    EXPECT_EQ(Run(snowball), -1);
    EXPECT_EQ(Run(otherKind), -1);
    missions.GetActiveMissions().front()->completed = true;
    EXPECT_EQ(Run(jetpack), -1) << "a finished mission needs no help";
}

}  // namespace
}  // namespace vallundo
