/*
 * Checks the daily-offer, pending-earnings and daily-reward popups by building them from JSON
 * scenes and reading back their texts, frames and payments. The tests share a pattern: state goes
 * where the popup looks for it (the sales manager, the account's save data or the popup's own
 * Params), the popup becomes active, frames run, and the result is compared. That order matters,
 * because the popup is expected to pick the state up as it is shown.
 */
#include "screens/menu/daily_events.h"

#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_text.h"
#include "shop/incentives/incentive_popups.h"
#include "shop/offers/daily_reward_mgr.h"
#include "shop/offers/sales_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class DailyEventsTest : public EngineTest {};

TEST_F(DailyEventsTest, TheOfferCountsDownInHoursMinutesAndSecondsOfTheDay) {
    // 3723.5 s is 1 h 2 min 3.5 s. Whole days are dropped from the display, so 26 h and 5.5 s
    // reads 02:00:05. The odd half second keeps the frames that run before the check from pushing
    // the count down to the next second.
    const struct {
        double secondsLeft;
        std::string shown;
    } offers[] = {
        {3723.5, "Ends in 01:02:03"},
        {26.0 * 3600.0 + 5.5, "Ends in 02:00:05"},
        {-5.0, "This offer has ended."},
    };
    for (const auto& offer : offers) {
        DailyOfferInfo sale;
        // The offer lasts one day from its date, so going a day back puts its end exactly
        // secondsLeft from now; a negative value puts the end in the past.
        sale.date = DateTime::UtcNow().AddSeconds(offer.secondsLeft).AddDays(-1);
        sale.offerLength = 1;
        sale.discount = 25;
        sale.itemId = 4200;
        SalesManager::Instance()->SetDailyOffer(sale);
        SceneObject& popup = Spawn(R"({"name": "Offer", "components": {"DailyOfferPopup": {"Expiration": "Expiration",
            "DiscountPercent": "Discount"}}, "children": [{"name": "Expiration", "components": {"GUI3DText": {}}},
            {"name": "Discount", "components": {"GUI3DText": {}}}]})");
        RunFrames(2);
        const auto& texts = *popup.GetComponent<DailyOfferPopup>();
        EXPECT_EQ(texts.Expiration->Text, offer.shown) << offer.secondsLeft;
        EXPECT_EQ(texts.DiscountPercent->Text, "25%");
        Destroy(&popup);
        RunFrames();
    }
}

TEST_F(DailyEventsTest, PendingEarningsArePaidOnceWhenTheirPopupShows) {
    GameData& data = *PlayerAccount::GameData();
    data.PendingEarning = 50;
    data.PendingEarningHardCash = true;
    const int hardCash = data.PlayerHardCash();
    SceneObject& popup = Spawn(R"({"name": "Earnings", "components": {"PendingEarningsPopup": {"Text": "Text"}},
        "children": [{"name": "Text", "components": {"GUI3DText": {}}}]})");
    RunFrames();
    EXPECT_EQ(popup.GetComponent<PendingEarningsPopup>()->Text->Text, "50");
    // Showing the popup a second time must pay nothing: the first showing left PendingEarning at
    // 0, so the balance is up by 50 and not by 100.
    popup.SetActive(false);
    popup.SetActive(true);
    EXPECT_EQ(data.PlayerHardCash(), hardCash + 50);
    EXPECT_EQ(data.PendingEarning, 0);
    EXPECT_FALSE(data.PendingEarningHardCash);
}

TEST_F(DailyEventsTest, TheThirdDayOfAStreakLightsTodaysFrameAfterTwoPastOnesAndShowsWhatItPaid) {
    GameData& save = *PlayerAccount::GameData();
    // A reward taken yesterday with a streak of 2 makes today the third day.
    save.LastDailyReward = DateTime::Today().AddDays(-1);
    save.ConsecutiveDays = 2;
    DailyRewardMgr paid;
    paid.InitDailyReward();
    ASSERT_EQ(paid.ConsecutiveDays(), 3);
    // Spawned inactive so that Params can be filled in before the popup is first shown.
    SceneObject& popup = Spawn(R"({"name": "Daily", "active": false, "components": {"GUI3DPopup": {},
        "DailyRewardPopup": {"FrameOnSkinGroup": "Objects", "FrameOnSkinName": "Current_Page",
        "FrameOffSkinGroup": "Objects", "FrameOffSkinName": "Other_Page", "Days": ["1", "2", "3", "4"],
        "SkulliesEarned": "Earned"}},
        "children": [{"name": "1", "components": {"GUI3DFrame": {}}}, {"name": "2", "components": {"GUI3DFrame": {}}},
                     {"name": "3", "components": {"GUI3DFrame": {}}}, {"name": "4", "components": {"GUI3DFrame": {}}},
                     {"name": "Earned", "components": {"GUI3DText": {}}}]})");
    popup.GetComponent<GUI3DPopup>()->Params = {static_cast<const DailyRewardMgr*>(&paid)};
    popup.SetActive(true);
    RunFrames();
    const auto& reward = *popup.GetComponent<DailyRewardPopup>();
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType past = skins.GetSkinType("Objects", "Other_Page");
    const GUI3DSkinType today = skins.GetSkinType("Objects", "Current_Page");
    // Days counts from 0, so the third day is Days[2], with the two past days before it.
    EXPECT_EQ(reward.Days[0]->Skin, past);
    EXPECT_EQ(reward.Days[1]->Skin, past);
    EXPECT_EQ(reward.Days[2]->Skin, today);
    EXPECT_EQ(reward.Days[3]->Skin, GUI3DSkinType::None) << "later days are left";
    EXPECT_EQ(reward.SkulliesEarned->Text, "+300");
}

}  // namespace
}  // namespace vallundo
