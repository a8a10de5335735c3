#include "challenges/gui/mob_gui.h"

#include "challenges/pimo_mob_completed_mobs.h"
#include "character/accessory_manager.h"
#include "engine/platform/settings.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/startup_info_manager.h"
#include "screens/menu/reward_gui.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"

namespace vallundo {
namespace {

class MobScreensTest : public EngineTest {
protected:
    static std::string Screen() {
        // The GUI manager is asked for its state only in the main menu scene and once it is
        // available. Until then the name is empty, so StartOffline can poll from the first frame.
        if (Scenes::CurrentName() != "MainMenu" || !GUI3DManager::IsAvailable()) {
            return {};
        }
        return GUI3DManager::Instance()->TransitionManager()->CurrentState();
    }
    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }

    /// The game's start with the stand-in's answer, into the main menu.
    /// Negative keeps the answer that the stand-in has.
    void StartOnline(int currentChallenge) {
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        if (currentChallenge >= 0) {
            backend.Find<StandInChallenges>().MakeCurrent(currentChallenge);
        }
        StartOffline();
    }

    void StartOffline() {
        Scenes::Load("Entry");
        // Loading takes an unknown number of frames, so the loop polls and gives up after 900. The
        // assertion below then fails with the name of the screen that was reached.
        for (int frame = 0; frame < 900 && Screen() != "MainMenu"; ++frame) {
            RunFrames();
        }
        // A failed ASSERT leaves just this helper, not the test that called it, so the caller's
        // next lines still run.
        ASSERT_EQ(Screen(), "MainMenu");
    }

    BackendStandIn backend;
};

TEST_F(MobScreensTest, ProgressShowsTheCountAndAFilledShareOfTheBar) {
    // An objective of 0 gives an empty label and 0 percent instead of a division by zero. A count
    // over the objective keeps its true label, 9/4, but the bar stops at 100. In the last row 100
    // times 2,000,000,000 does not fit in 32 bits, so the share must be worked out in a wider type
    // to give 95.
    const struct {
        int current, objective;
        std::string_view label;
        int percent;
    } cases[] = {{0, 0, "", 0},
                 {3, 4, "3/4", 75},
                 {9, 4, "9/4", 100},
                 {2'000'000'000, 2'100'000'000, "2000000000/2100000000", 95}};
    for (const auto& [current, objective, label, percent] : cases) {
        PimoMobData mob;
        mob.QualifCurrent = current;
        mob.QualifObjective = objective;
        EXPECT_EQ(MobGUI::ProgressLabel(mob), label);
        EXPECT_EQ(MobGUI::ProgressPercent(mob), percent) << label;
    }
}

TEST_F(MobScreensTest, TimesLeftReadAsTheSheetSays) {
    // One second over a day already reads as a day, and one second under it, 86399, reads as a
    // clock. Days are cut off, not rounded.
    EXPECT_EQ(MobGUI::TimeLeftText(TimeSpan::FromSeconds(86401)), "1 day left");
    EXPECT_EQ(MobGUI::TimeLeftText(TimeSpan::FromSeconds(2 * 86400 + 5)), "2 days left");
    EXPECT_EQ(MobGUI::TimeLeftText(TimeSpan::FromSeconds(86399)), "23:59:59 left");
    EXPECT_EQ(MobGUI::TimeLeftText(TimeSpan::FromSeconds(-1)), "This challenge has ended.");
    // 51 hours are 2 days and 3 hours, and the rest is dropped. Unlike TimeLeftText, this
    // countdown stops at 00:00:00 for negative spans and has no text for an ended challenge.
    EXPECT_EQ(MobCountdownText(TimeSpan::FromHours(51)), "2 day(s)");
    EXPECT_EQ(MobCountdownText(TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5)), "03:04:05");
    EXPECT_EQ(MobCountdownText(TimeSpan::FromSeconds(-5)), "00:00:00");
    EXPECT_EQ(MobTimeGUI::FormatTime(65), "01:05");
}

TEST_F(MobScreensTest, IconsShrinkToFitAndNeverGrow) {
    // The height is 60 here and in the next line, so it is the width of 240 that halves the icon.
    // The popup has its own, larger limit: there it takes a width of 360 to reach the same 0.5.
    EXPECT_FLOAT_EQ(MobGUI::IconScale(240.0f, 60.0f, MobGUI::MAX_MOB_ICON_SIZE), 0.5f);
    EXPECT_FLOAT_EQ(MobGUI::IconScale(60.0f, 60.0f, MobGUI::MAX_MOB_ICON_SIZE), 1.0f);
    EXPECT_FLOAT_EQ(MobGUI::IconScale(360.0f, 90.0f, NewMobAvailablePopup::MAX_MOB_ICON_SIZE), 0.5f);
}

TEST_F(MobScreensTest, OnlyRewardsThatThePanelCanShowAreMapped) {
    EXPECT_EQ(RewardGUI::ToRewardType(PimoMobRewardType::SKULLIES), RewardsManager::RewardType::Virezure);
    EXPECT_EQ(RewardGUI::ToRewardType(PimoMobRewardType::BUCKS), RewardsManager::RewardType::Bucks);
    EXPECT_EQ(RewardGUI::ToRewardType(PimoMobRewardType::RESURRECT), RewardsManager::RewardType::None);
    // The cast makes a reward type that the mapping does not know, as a number read from an answer
    // could be. It has to end as None like the prizes without a panel.
    EXPECT_EQ(RewardGUI::ToRewardType(static_cast<PimoMobRewardType>(44)), RewardsManager::RewardType::None);
    EXPECT_EQ(RewardGUI::ItemIdOf("305"), 305);
    // The whole text has to be a number. A leading 3 followed by a letter gives 0, not item 3.
    EXPECT_EQ(RewardGUI::ItemIdOf("3x"), 0);
}

TEST_F(MobScreensTest, TheRewardPanelShowsWhatAPrizeIsAndIgnoresWhatItCannotShow) {
    // One panel goes through all the steps below, so each step also checks that the prize before
    // it was cleared away, or kept where that is expected.
    SceneObject& panel = Instantiate(*Templates::Find("Run/Mob/Reward"));
    RewardGUI& reward = *panel.GetComponent<RewardGUI>();
    reward.ShowMobReward(PimoMobRewardType::SKULLIES, "", 500);
    // The captions are worded as the rest of the game words its prizes, never with a currency's inner name.
    EXPECT_EQ(reward.RewardDescription->Text, "500 skullies");
    EXPECT_TRUE(reward.RewardSkullies->ActiveSelf());
    reward.ShowMobReward(PimoMobRewardType::CLOVER, "", 2);
    EXPECT_EQ(reward.RewardDescription->Text, "2 lucky clovers");
    EXPECT_FALSE(reward.RewardSkullies->ActiveSelf());
    EXPECT_TRUE(reward.CloverMesh->ActiveSelf());
    // Resurrections are no challenge prize: the panel keeps what it showed.
    reward.ShowMobReward(PimoMobRewardType::RESURRECT, "", 9);
    EXPECT_EQ(reward.RewardDescription->Text, "2 lucky clovers");
    // A shop item shows its own picture and name, and gear shows as its model in front of the panel.
    reward.ShowMobReward(PimoMobRewardType::SHOP_ITEM, "201", 1);
    EXPECT_TRUE(reward.ItemIcon->IsVisible());
    EXPECT_EQ(reward.Model(), nullptr);
    reward.ShowMobReward(PimoMobRewardType::SHOP_ITEM, "4200", 1);
    EXPECT_EQ(reward.RewardDescription->Text, "Traffic Cone");
    EXPECT_FALSE(reward.ItemIcon->IsVisible());
    ASSERT_NE(reward.Model(), nullptr);
    // The model has to be on the GUI layer and hang under the panel's container, or it would not
    // be drawn and moved together with the panel.
    EXPECT_EQ(reward.Model()->Layer(), LayerNamed("GUISpecial"));
    EXPECT_EQ(reward.Model()->Parent(), reward.ModelContainer.Get());
    // A scarf shows as the scarf's model in its own skin, untinted.
    reward.ShowReward(RewardsManager::RewardType::Scarf, 4301, 1);
    ASSERT_TRUE(reward.ScarfMesh && reward.ScarfMesh->ActiveSelf());
    const std::vector<Renderer*> scarf = reward.ScarfMesh->GetComponentsInChildren<Renderer>();
    ASSERT_FALSE(scarf.empty());
    const auto* gear = dynamic_cast<const GearInfo*>(Shop::Instance()->GetItem(4301).get());
    ASSERT_NE(gear, nullptr);
    const std::shared_ptr<Texture> skin = AccessoryManager::GetAccessoryTemplateSkinTexture(gear->Template);
    ASSERT_NE(skin, nullptr);
    for (const Renderer* renderer : scarf) {
        EXPECT_EQ(renderer->SharedMaterial()->GetColor("_TintColor"), Color::WHITE);
        ASSERT_NE(renderer->SharedMaterial()->MainTexture(), nullptr);
        // The textures are compared by name, so the test does not depend on both lookups returning
        // the same texture object.
        EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Name, skin->Name) << "in the scarf's own skin";
    }
    // A model that the panel lacks leaves the caption alone.
    reward.ShieldMesh = nullptr;
    reward.ShowMobReward(PimoMobRewardType::SHIELD, "", 3);
    EXPECT_EQ(reward.RewardDescription->Text, "3 shields");
    TakeErrors();
}

TEST_F(MobScreensTest, OfflineTheButtonSaysThereIsNoChallengeAndGivesControlBack) {
    StartOffline();
    QueryMobsButton::ShowMob();
    RunFrames(2);
    EXPECT_EQ(Popup(), "NoMobAvailable");
    GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
    // Closing takes some time, so the popup manager gets a second before it is asked whether a
    // popup is still showing.
    RunSeconds(1.0);
    EXPECT_FALSE(GUI3DPopupManager::Instance()->IsShowingPopup());
    EXPECT_EQ(Screen(), "MainMenu");
    TakeErrors();
}

TEST_F(MobScreensTest, WhenTheNextChallengeIsDueItIsAskedForOnce) {
    // The first challenge has 5 seconds left. It is set up before the start, and StartOnline(-1)
    // leaves it in place, because a start with an id would call MakeCurrent again without this
    // time.
    backend.Find<StandInChallenges>().MakeCurrent(StandInChallenges::TIME_LIMIT, 5);
    StartOnline(-1);
    ASSERT_EQ(StartupInfoManager::CurrentMob()->ChallengeId, StandInChallenges::TIME_LIMIT);
    backend.Find<StandInChallenges>().MakeCurrent(StandInChallenges::VEHICLE, 3600);
    RunSeconds(8.0);
    ASSERT_NE(StartupInfoManager::CurrentMob(), nullptr);
    EXPECT_EQ(StartupInfoManager::CurrentMob()->ChallengeId, StandInChallenges::VEHICLE);
    const std::vector<std::string> ops = backend.Operations();
    // One request belongs to the start and one to the moment the next challenge was due. The later
    // comparison of sizes shows that no operation of any kind follows in 5 more seconds.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "sq4"), 2);
    RunSeconds(5.0);
    EXPECT_EQ(backend.Operations().size(), ops.size());
    TakeErrors();
}

TEST_F(MobScreensTest, BetweenChallengesTheButtonSaysWhenTheNextComes) {
    StartOnline(0);
    // There is an answer but no current challenge in it. That separates this case from the offline
    // one, where the same button opens "NoMobAvailable".
    ASSERT_NE(StartupInfoManager::GetStartupInfo(), nullptr);
    EXPECT_EQ(StartupInfoManager::CurrentMob(), nullptr);
    QueryMobsButton::ShowMob();
    RunFrames(2);
    EXPECT_EQ(Popup(), "NextMobIn");
    TakeErrors();
}

TEST_F(MobScreensTest, TheChallengeScreenShowsTheCurrentChallengeAndTakesTheServersHigherCount) {
    backend.Find<StandInChallenges>().SetQualifications(StandInChallenges::VEHICLE, 2);
    StartOnline(StandInChallenges::VEHICLE);
    const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->QualifCurrent, 2);
    // The server counts more than the kept answer.
    backend.Find<StandInChallenges>().SetQualifications(StandInChallenges::VEHICLE, 3);
    QueryMobsButton::ShowMob();
    RunSeconds(2.0);
    ASSERT_EQ(Screen(), "Mob");
    // The pointer was taken before the screen opened, so this shows that the higher count is
    // written into the held object and not into a replacement.
    EXPECT_EQ(mob->QualifCurrent, 3);
    EXPECT_EQ(PimoMobCompletedMobs::GetLastKnownMobId(), StandInChallenges::VEHICLE);
    EXPECT_EQ(StartupInfoManager::CurrentMob()->QualifCurrent, 3);
    TakeErrors();
}

TEST_F(MobScreensTest, AWonRunOfTheCurrentChallengeCountsInTheKeptAnswer) {
    StartOnline(StandInChallenges::CAVES);
    // No run is played: the call that books a won run is made directly, and the count goes from 0
    // to 1.
    StartupInfoManager::CompleteCurrentMob();
    EXPECT_EQ(StartupInfoManager::CurrentMob()->QualifCurrent, 1);
    // The next start reads the kept answer, with the qualification in it.
    Restart();
    StartOffline();
    ASSERT_NE(StartupInfoManager::CurrentMob(), nullptr);
    EXPECT_EQ(StartupInfoManager::CurrentMob()->QualifCurrent, 1);
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
