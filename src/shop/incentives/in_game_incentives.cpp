/*
 * Decides what the player sees between a run and the next screen: a full-screen ad or video, a
 * hint in a popup, or nothing. The first frame registers the table of hints and notes the play
 * count and level from which ads are measured. From then on, entering the state IncentivesState
 * starts each visit in OnChangeState, where a due ad goes before a hint. Ads, closed popups and
 * the return from the shop all lead on through GoNext, and a hint answered with Yes may go to the
 * shop first.
 */
#include "shop/incentives/in_game_incentives.h"

#include <functional>

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/platform_bindings.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "run/progression/level_up_manager.h"
#include "shop/ads/ads_manager.h"
#include "shop/gui/shop_gui.h"
#include "shop/incentives/incentives_manager.h"
#include "shop/incentives/priority_evaluators.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

using Tab = ShopGUI::ShopTab;
using OnShopOpened = void (InGameIncentives::*)(bool);

/// One row of the table of hints after a run.
struct Row {
    const char* Name;
    // One of the InGameIncentives constants, PRIORITY_UNIQUE or PRIORITY_MISSION.
    int Priority;
    int MaxConsecutiveCount;
    int MaxCountPerSession;
    int MinPlaysBetween;
    bool ShowOnlyOnce;
    // This key and the next are looked up in the "Popups" texts when the hint is registered.
    const char* TitleKey;
    const char* MessageKey;
    // A maker and not an evaluator: the table can be built without creating any, and
    // RegisterIncentives calls it once for each row.
    std::function<std::shared_ptr<PriorityEvaluator>()> Evaluator;
    std::vector<std::any> PopupParams;  ///< The icon's skin group and name, and maybe its scale.
    // A plain member pointer, so the table needs no component; RegisterIncentives binds it to this
    // object.
    OnShopOpened ShopTab = nullptr;     ///< With one, "Yes" goes to the shop.
};

// std::any keeps the exact type it is given, so the names go in as std::string and not as
// character pointers. Whoever reads them has to ask for that same type.
std::vector<std::any> Icon(const char* group, const char* name) {
    return {std::string(group), std::string(name)};
}

// The scale goes in third, as a float. Only the adrenaline hint uses it, with 0.5.
std::vector<std::any> Icon(const char* group, const char* name, float scale) {
    return {std::string(group), std::string(name), scale};
}

// The arguments are captured by copy, because the lists of mission types written in the table are
// temporaries that are gone before the maker is called. Make<LotsOfSkulliesEvaluator>(2000, false)
// gives a function that constructs that evaluator with 2000 and false on each call.
template <class Evaluator, class... Args>
std::function<std::shared_ptr<PriorityEvaluator>()> Make(Args... args) {
    return [=] { return std::make_shared<Evaluator>(args...); };
}

// Builds a new table on every call, so the caller may move parts out of the rows. The values
// follow the order of Row's fields: "TagMission" with 1, 1, 3 has at most one showing in a row,
// one per session, and 3 plays between. A row that ends after its icon has no shop tab.
std::vector<Row> Rows() {
    using MT = MissionType;
    using IG = InGameIncentives;
    constexpr int UNIQUE = InGameIncentives::PRIORITY_UNIQUE;
    constexpr int MISSION = InGameIncentives::PRIORITY_MISSION;
    // The three vehicle hints pass this empty list and name their vehicle. The other mission hints
    // do the reverse: they list mission types and pass VehicleType::None.
    const std::vector<MT> anyType;
    const std::vector<MT> skullies{MT::CollectSkullies, MT::CollectSkulliesCombo, MT::CollectSkulliesOnAir,
                                   MT::CollectSkulliesTreasureCave};
    return {
        {"HowToUseMagnet", UNIQUE, 1, 1, 0, true, "HowToUseMagnetTitle", "HowToUseMagnet",
         Make<ShopItemUpgradeLevelEvaluator>(Shop::MAGNET_ID, 1, 1, false), Icon("ShopHDIcons", "Magnet")},
        {"AdrenalineBonusExplanation", UNIQUE, 1, 0, 0, true, "AdrenalineBonusExplanationTitle",
         "AdrenalineBonusExplanation", Make<AdrenalineBonusCapEvaluator>(3, 3), Icon("Objects", "BonusCap_Icon", 0.5f)},
        {"LotsOfSkullies", UNIQUE, 1, 1, 0, false, "LotsOfSkulliesTitle", "LotsOfSkullies",
         Make<LotsOfSkulliesEvaluator>(2000, false), Icon("MainMenu_Icons", "Shop"),
         &IG::OnShopTransitionEndSwitchToTabWithSomethingToBuyInSkullies},
        {"LotsOfBucks", UNIQUE, 1, 1, 0, false, "LotsOfBucksTitle", "LotsOfBucks",
         Make<LotsOfSkulliesEvaluator>(5, true), Icon("Objects", "Hard_Cash_Icon"),
         &IG::OnShopTransitionEndSwitchToTabWithSomethingToBuyInBucks},
        {"LeaveZaruviBehind", UNIQUE, 1, 0, 0, false, "LeaveZaruviBehindTitle", "LeaveZaruviBehind",
         Make<LeaveZaruviBehindEvaluator>(), Icon("Hints", "Icon_Speed")},
        {"SprintIncentive", UNIQUE, 1, 0, 0, false, "SprintIncentiveTitle", "SprintIncentive",
         Make<SprintIncentiveEvaluator>(), Icon("Hints", "Icon_Speed")},
        {"BuySkullyMultiplier", UNIQUE, 1, 1, 0, false, "BuySkullyMultiplierTitle", "BuySkullyMultiplier",
         Make<ShopItemUpgradeLevelEvaluator>(Shop::SKULLY_MULTIPLIER, 0, 0, true), Icon("ShopHDIcons", "SkullyUpgrade"),
         &IG::OnShopTransitionEndSwitchToSkullyMultiplier},
        {"ChangeDifficultyIncentive", UNIQUE, 1, 1, 0, false, "ChangeDifficultyIncentiveTitle",
         "ChangeDifficultyIncentive", Make<ChangeDifficultyEvaluator>(), Icon("InGameMenu", "Difficulty")},
        {"TagMission", MISSION, 1, 1, 3, false, "TaggedMissionTitle", "TaggedMission", Make<TagMissionEvaluator>(),
         Icon("Objects", "Tagged_Mission")},
        {"SnowballMission", MISSION, 1, 1, 0, false, "SnowballMissionTitle", "SnowballMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::SNOWBALL_FUEL_ID, 0, 3, anyType, VehicleType::Snowball),
         Icon("ShopHDIcons", "Snowball"), &IG::OnShopTransitionEndSwitchToSnowball},
        {"SnowmobileMission", MISSION, 1, 1, 0, false, "SnowmobileMissionTitle", "SnowmobileMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::SNOWMOBILE_FUEL_ID, 0, 3, anyType, VehicleType::Snowmobile),
         Icon("ShopHDIcons", "Snowmobile"), &IG::OnShopTransitionEndSwitchToSnowmobile},
        {"JetpackMission", MISSION, 1, 1, 0, false, "JetpackMissionTitle", "JetpackMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::JETPACK_FUEL_ID, 0, 3, anyType, VehicleType::Jetpack),
         Icon("ShopHDIcons", "Jetpack"), &IG::OnShopTransitionEndSwitchToJetpack},
        {"SkulliesMission", MISSION, 1, 1, 0, false, "SkulliesMissionTitle", "SkulliesMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::MAGNET_ID, 0, 3, skullies, VehicleType::None),
         Icon("ShopHDIcons", "Magnet"), &IG::OnShopTransitionEndSwitchToMagnet},
        {"LuckyBreakMission", MISSION, 1, 1, 0, false, "LuckyBreakMissionTitle", "LuckyBreakMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::LUCK_ID, 0, 3, std::vector<MT>{MT::GetLuckyBreak},
                                                    VehicleType::None),
         Icon("ShopHDIcons", "Luck"), &IG::OnShopTransitionEndSwitchToLuckyBreak},
        {"WarpMission", MISSION, 1, 1, 0, false, "WarpMissionTitle", "WarpMission",
         Make<ShopItemUpgradeLevelMissionEvaluator>(Shop::WARP_ID, 0, 3, std::vector<MT>{MT::TravelDistanceWarp},
                                                    VehicleType::None),
         Icon("ShopHDIcons", "WArp"), &IG::OnShopTransitionEndSwitchToWarp},
        {"BuyShieldsMission", MISSION, 1, 1, 0, false, "BuyShieldsMissionTitle", "BuyShieldsMission",
         Make<ShopItemAmountMissionEvaluator>(
             Shop::SHIELD_ID, 0, 0, std::vector<MT>{MT::NearMiss, MT::TrapTriggered, MT::UseShield}, VehicleType::None),
         Icon("ShopHDIcons", "Shield"), &IG::OnShopTransitionEndSwitchToShield},
        {"BuyEarlyStartMission", MISSION, 1, 1, 0, false, "BuyEarlyStartMissionTitle", "BuyEarlyStartMission",
         Make<ShopItemAmountMissionEvaluator>(Shop::EARLY_START_ID, 0, 0, std::vector<MT>{MT::ReachDistance},
                                              VehicleType::None),
         Icon("ShopHDIcons", "HeadStart"), &IG::OnShopTransitionEndSwitchToEarlyStart},
        {"BuyDarkTunnels", UNIQUE, 1, 1, 0, false, "BuyDarkTunnelsTitle", "BuyDarkTunnelsText",
         Make<DarkTunnelsEvaluator>(Shop::DARK_TUNELS), Icon("WorldsHDIcons", "Tunnels"),
         &IG::OnShopTransitionEndSwitchToDarkTunnels},
    };
}

// After a failed transition, or without the shop screen, nothing is opened and no error is raised.
void OpenTab(bool success, Tab tab, int itemId) {
    if (success && ShopGUI::IsAvailable()) {
        ShopGUI::Instance()->ShowTab(tab, itemId);
    }
}

// Without a level manager the level reads as 0.
int PlayerLevel() {
    return LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->CurrentLevel() : 0;
}

}  // namespace

REGISTER_COMPONENT(InGameIncentives);

void InGameIncentives::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("IncentivesState", IncentivesState);
}

// The two values at the end are the baseline for ads. If 40 plays are on record at this point, the
// count towards the next ad starts from 40 and not from 0, and the level held now does not count
// as a new one.
void InGameIncentives::OnFirstFrame() {
    if (GUI3DTransitionManager* transitions = Transitions()) {
        transitions->OnChangeState.Add({this, &InGameIncentives::OnChangeState});
    }
    RegisterIncentives();
    lastLevel = PlayerLevel();
    playsCount = ConfigParams::Instance()->PlaysCount;
}

// Turns each row into an Incentive. The hints differ by their rows; popup type, penalty and the
// override of the global rules are the same for all of them.
void InGameIncentives::RegisterIncentives() {
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // Must come before the lookups below, which read from this table. A key without a text would
    // show up as "!BAD_TEXT!" in the popup.
    texts.Load("Popups");
    for (Row& row : Rows()) {
        Incentive::Setup setup;
        setup.MaxConsecutiveCount = row.MaxConsecutiveCount;
        setup.MaxCountPerSession = row.MaxCountPerSession;
        setup.MinPlaysBetween = row.MinPlaysBetween;
        setup.Popup = "InfoPopup";
        setup.Title = texts.GetText("Popups", row.TitleKey, "!BAD_TEXT!");
        setup.Message = texts.GetText("Popups", row.MessageKey, "!BAD_TEXT!");
        setup.PenaltyPerView = 0;
        setup.OverrideGlobalRules = true;
        setup.PriorityEval = row.Evaluator();
        // The row belongs to the table made for this loop, so its parameters can be moved out
        // instead of copied.
        setup.PopupParams = std::move(row.PopupParams);
        setup.ShowOnlyOnce = row.ShowOnlyOnce;
        // Rows without a tab get no transition either, and OnClose then treats a Yes like any
        // other answer.
        if (row.ShopTab != nullptr) {
            setup.TransitionToExecute = "GoShop";
            setup.TransitionEndCallback = Handler<bool>(this, row.ShopTab);
        }
        IncentivesManager::AddIncentive(std::make_shared<Incentive>(row.Name, nullptr, row.Priority, std::move(setup)));
    }
}

// Called for every change of state, not just for the one that matters here.
void InGameIncentives::OnChangeState(const std::string& state) {
    const std::string previous = lastState;
    // Stored before the early return, since the states in between have to be remembered as well.
    // After a hint leads to the shop, this holds "Shop", and the next entry into IncentivesState
    // recognises the way back by it.
    lastState = state;
    if (state != IncentivesState) {
        return;
    }
    // A wait left over from an earlier visit must not run out during this one and lead on by
    // itself.
    waitingInterstitial = false;
    if (previous == "Shop") {
        // Back from the shop: no second offer.
        GoNext();
        return;
    }
    // Ask this once per visit: a true answer also moves the baseline, so a second call could say
    // no. A visit with an ad shows no hint.
    if (MustShowInterstitial()) {
        ShowDueAd();
        return;
    }
    if (IncentivesManager::CheckForIncentive()) {
        IncentivesManager::ShowCurrentIncentive({this, &InGameIncentives::OnClose});
        return;
    }
    GoNext();
}

// Two things make an ad due: enough plays since the last ad that plays brought, or a level that
// differs from the one noted last, once LEVEL_FOR_INTERSTITIAL is reached.
bool InGameIncentives::MustShowInterstitial() {
    // Full-screen ads need a phone and the backend's switch, which comes with the start-up answer: none without it,
    // nor with a kept answer while the day's query has failed.
    const std::shared_ptr<const StartupInfo> startupInfo = StartupInfoManager::GetStartupInfo();
    const bool interstitialsEnabled =
        StartupInfoManager::IsStartupInfoAvailable() && startupInfo != nullptr && startupInfo->interstitialsEnabled;
    if (Application::CurrentPlatform() != Platform::Android || !interstitialsEnabled) {
        return false;
    }
    const int plays = ConfigParams::Instance()->PlaysCount;
    Log::Info("ConfigParams.Instance.PlaysCount: {} - playsCount: {} - PLAYS_COUNT_FOR_INTERSTITIAL: {}", plays,
              playsCount, PLAYS_COUNT_FOR_INTERSTITIAL);
    // Returning here leaves lastLevel alone. If a level was gained during the same plays, it still
    // counts and can bring an ad on the next visit.
    if (plays - playsCount >= PLAYS_COUNT_FOR_INTERSTITIAL) {
        playsCount = plays;
        return true;
    }
    const int level = PlayerLevel();
    Log::Info("LevelUpManager.Instance.CurrentLevel: {} - LEVEL_FOR_INTERSTITIAL: {}", level, LEVEL_FOR_INTERSTITIAL);
    // lastLevel is not updated below the threshold, so the step up to the threshold itself is seen
    // as a new level and brings an ad.
    if (level < LEVEL_FOR_INTERSTITIAL) {
        return false;
    }
    Log::Info("LevelUpManager.Instance.CurrentLevel: {} - lastLevel: {}", level, lastLevel);
    if (level == lastLevel) {
        return false;
    }
    // Only the level's baseline moves. The plays counted so far stay, so an ad for plays may
    // follow soon after.
    lastLevel = level;
    return true;
}

// Whichever ad is chosen, the visit has to end in GoNext, also when there is nothing to show;
// otherwise the player would stay on this state.
void InGameIncentives::ShowDueAd() {
    // The backend's switch chooses the offer wall's full-screen ad or a video of the advertising service.
    const std::shared_ptr<const StartupInfo> startupInfo = StartupInfoManager::GetStartupInfo();
    if (startupInfo == nullptr || !startupInfo->useHeyZap) {
        ShowFullScreenAd();
        return;
    }
    AdsManager* ads = AdsManager::IsAvailable() ? AdsManager::Instance() : nullptr;
    // A video that is not ready is skipped, not waited for. MustShowInterstitial has moved its
    // baseline by then, so the ad is not made up for on the next visit.
    if (ads == nullptr || !ads->IsVideoAdReady(PlacementAd::Rewarded)) {
        GoNext();
        return;
    }
    // The result is passed on as finished or not, but OnVideoClose leads on in both cases.
    ads->ShowVideoAd(PlacementAd::Rewarded, AdsManager::OnResult(this, [this](ShowResult result) {
                         OnVideoClose(result == ShowResult::Finished);
                     }));
}

void InGameIncentives::ShowFullScreenAd() {
    Log::Info("Showing Interstitial");
    // Time and flag are set before the ad is requested. If the closing notice came during the
    // request itself, setting the flag afterwards would leave it on, and Tick would lead on a
    // second time.
    lastTime = Time::RealTime();
    waitingInterstitial = true;
    TapjoyPlacementsManager::callbackOnDeactiveProcessing().Add({this, &InGameIncentives::OnInterstitialClose});
    TapjoyPlacementsManager::PlacementLoadAndShow("in_game_incentive", true);
}

// The notice and the time-out in Tick exclude each other: the one that comes first clears the flag
// and removes this listener, so GoNext runs once for each ad.
void InGameIncentives::OnInterstitialClose() {
    Log::Info("Interstitial closed");
    waitingInterstitial = false;
    TapjoyPlacementsManager::callbackOnDeactiveProcessing().Remove({this, &InGameIncentives::OnInterstitialClose});
    GoNext();
}

void InGameIncentives::OnVideoClose(bool /*shown*/) {
    GoNext();
}

void InGameIncentives::Tick() {
    // The offer wall never answers on this build, so its full-screen ad ends by the time-out.
    if (waitingInterstitial && Time::RealTime() - lastTime >= TimeOut) {
        waitingInterstitial = false;
        // A notice that comes after all must not lead on a second time.
        TapjoyPlacementsManager::callbackOnDeactiveProcessing().Remove({this, &InGameIncentives::OnInterstitialClose});
        GoNext();
    }
}

// The popup hands over only its result, so the hint it belonged to is taken from the manager's
// last incentive. A Yes to "HowToUseMagnet", which has no transition, goes on like a No.
void InGameIncentives::OnClose(GUI3DPopupResult result) {
    const std::shared_ptr<Incentive> incentive = IncentivesManager::LastIncentive();
    GUI3DTransitionManager* transitions = Transitions();
    if (result != GUI3DPopupResult::Yes || !incentive || !LeadsSomewhere(*incentive) || transitions == nullptr) {
        GoNext();
        return;
    }
    // LeadsSomewhere has made sure that there is a transition to read. Its end callback opens the
    // hint's tab, and when the player comes back OnChangeState sees "Shop" as the previous state
    // and goes on.
    transitions->ExecuteTransition(*incentive->TransitionToExecute, incentive->TransitionEndCallback, true);
}

// An incentive without a transition leads nowhere. Only "GoShop" is checked against the scene; any
// other name is taken as it is.
bool InGameIncentives::LeadsSomewhere(const Incentive& incentive) {
    if (!incentive.TransitionToExecute) {
        return false;
    }
    // A scene without its shop screen would be left on an empty state.
    if (*incentive.TransitionToExecute == "GoShop") {
        return GUI3DManager::IsAvailable() && GUI3DManager::Instance()->GetGUI("Shop") != nullptr;
    }
    return true;
}

// The common way out of a visit. It passes an empty end callback, as nothing here has to follow,
// and without a transition manager it does nothing.
void InGameIncentives::GoNext() const {
    if (GUI3DTransitionManager* transitions = Transitions()) {
        transitions->ExecuteTransition("GoNext", GUI3DTransitionManager::OnTransitionExecEnd(), true);
    }
}

// Looked up on this same scene object at each call and not stored. It may be null, so every caller
// tests it.
GUI3DTransitionManager* InGameIncentives::Transitions() const {
    return GetComponent<GUI3DTransitionManager>();
}

// This and the methods below are the targets of the ShopTab column. They are separate methods
// because a row holds a plain member pointer taking a bool, which leaves no room for a tab or an
// item; each one supplies its own pair.
void InGameIncentives::OnShopTransitionEndSwitchToSnowball(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::SNOWBALL_FUEL_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToSnowmobile(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::SNOWMOBILE_FUEL_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToJetpack(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::JETPACK_FUEL_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToMagnet(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::MAGNET_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToLuckyBreak(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::LUCK_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToWarp(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::WARP_ID);
}
// Shields and early starts are on the Boosts tab, unlike the upgrades above. Tab and item have to
// be changed together.
void InGameIncentives::OnShopTransitionEndSwitchToShield(bool success) {
    OpenTab(success, Tab::Boosts, Shop::SHIELD_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToEarlyStart(bool success) {
    OpenTab(success, Tab::Boosts, Shop::EARLY_START_ID);
}
void InGameIncentives::OnShopTransitionEndSwitchToSkullyMultiplier(bool success) {
    OpenTab(success, Tab::Upgrades, Shop::SKULLY_MULTIPLIER);
}
// The only hint that leads to the Worlds tab.
void InGameIncentives::OnShopTransitionEndSwitchToDarkTunnels(bool success) {
    OpenTab(success, Tab::Worlds, Shop::DARK_TUNELS);
}
// The hint "LotsOfSkullies" is about no particular item, so the shop screen itself picks the tab.
void InGameIncentives::OnShopTransitionEndSwitchToTabWithSomethingToBuyInSkullies(bool success) {
    if (success && ShopGUI::IsAvailable()) {
        ShopGUI::Instance()->ShowTabWithSomethingToBuyInSkullies();
    }
}
// The same for "LotsOfBucks", with the choice made among what is sold for bucks.
void InGameIncentives::OnShopTransitionEndSwitchToTabWithSomethingToBuyInBucks(bool success) {
    if (success && ShopGUI::IsAvailable()) {
        ShopGUI::Instance()->ShowTabWithSomethingToBuyInBucks();
    }
}

}  // namespace vallundo
