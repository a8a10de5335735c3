/*
 * Chooses which promotional popup to show and limits how often popups come at all. Screens
 * register incentives through AddIncentive, which sorts them into a priority list and a plain
 * list. CheckForIncentive then walks both lists and keeps the best candidate in currentIncentive,
 * and ShowCurrentIncentive opens its popup and counts the show, so a check must come before each
 * show. The static functions reach the live manager through one shared reference and do nothing,
 * or return false or null, without one. The global counters are written to the stored preferences
 * as they change, so the limits outlast the scene.
 */
#include "shop/incentives/incentives_manager.h"

#include "core/config_params.h"
#include "core/stored_prefs_wrapper.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_popup_manager.h"
#include "shop/incentives/incentive.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view PLAYS_COUNT_LAST_POPUP = "PlaysCountLastPopup";
constexpr std::string_view POPUP_COUNT_CURRENT_SESSION = "PopupCountCurrentSession";
constexpr std::string_view PLAYS_COUNT_FOR_RESET = "PlaysCountForReset";

Ref<IncentivesManager>& Live() {
    static Ref<IncentivesManager> instance;
    return instance;
}

int PlaysCount() {
    return ConfigParams::Instance()->PlaysCount;
}

// A complete HD pair decides alone: even if its skin is unknown, the ordinary picture isn't tried.
// A pair counts only when both group and name are set.
GUI3DSkinType IconOf(const ItemInfo* item) {
    if (item == nullptr || !GUI3DGlobalParameters::IsAvailable()) {
        return GUI3DSkinType::None;
    }
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    if (!item->HdPictureGroup.empty() && !item->HdPictureName.empty()) {
        return parameters.GetSkinType(item->HdPictureGroup, item->HdPictureName);
    }
    if (!item->PictureGroup.empty() && !item->PictureName.empty()) {
        return parameters.GetSkinType(item->PictureGroup, item->PictureName);
    }
    return GUI3DSkinType::None;
}

/// The item's weight in a comparison of plain incentives: its steps, or the packs of it that are held.
int ItemTerm(const ItemInfo* item) {
    if (item == nullptr) {
        return 0;
    }
    // Upgradeable items are weighed by steps taken, so 3 upgrades add 3 and push the incentive
    // back.
    if (item->Upgradeable >= 1) {
        return item->Upgrades;
    }
    // Whole packs count: 9 held in packs of 5 add 1, and 10 add 2. The test for 0 guards the
    // division.
    if (item->Consumable && item->PackCount != 0) {
        return item->Count / item->PackCount;
    }
    return 0;
}

}  // namespace

REGISTER_COMPONENT(IncentivesManager);

void IncentivesManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MinPlaysBetweenPopups", MinPlaysBetweenPopups);
    fields.Add("MaxPlaysBetweenPopups", MaxPlaysBetweenPopups);
    fields.Add("MaxPopupsPerSession", MaxPopupsPerSession);
    fields.Add("PlaysCountForReset", PlaysCountForReset);
    fields.Add("DaysBeforeShowFirstPopup", DaysBeforeShowFirstPopup);
    fields.Add("SessionsBeforeShowFirstPopup", SessionsBeforeShowFirstPopup);
    fields.Add("Probability", Probability);
}

IncentivesManager* IncentivesManager::Instance() {
    if (!Live()) {
        // A screen may register before the manager's own creation has run; a manager switched off is not taken back.
        IncentivesManager* found = FindComponent<IncentivesManager>();
        if (found != nullptr && found->Enabled()) {
            Live() = found;
        }
    }
    return Live().Get();
}

void IncentivesManager::AddIncentive(std::shared_ptr<Incentive> incentive) {
    IncentivesManager* manager = Instance();
    if (manager == nullptr || !incentive) {
        return;
    }
    // The counters must be in place before the incentive enters a list, because the next check
    // compares its ViewsCount and caps.
    incentive->Load();
    // Registration order matters within a list, since a later candidate must score strictly lower
    // to replace an earlier one.
    if (incentive->PriorityEval) {
        manager->priorityIncentives.push_back(std::move(incentive));
    } else {
        manager->incentives.push_back(std::move(incentive));
    }
}

bool IncentivesManager::CheckForIncentive() {
    IncentivesManager* manager = Instance();
    return manager != nullptr && manager->Check();
}

void IncentivesManager::ShowCurrentIncentive(OnClose onClose) {
    if (IncentivesManager* manager = Instance()) {
        manager->Show(std::move(onClose));
    }
}

std::shared_ptr<Incentive> IncentivesManager::CurrentIncentive() {
    IncentivesManager* manager = Instance();
    return manager != nullptr ? manager->currentIncentive : nullptr;
}

std::shared_ptr<Incentive> IncentivesManager::LastIncentive() {
    IncentivesManager* manager = Instance();
    return manager != nullptr ? manager->lastIncentive : nullptr;
}

// The stored values are zeroed even without a live manager, so the next one to be created starts
// from 0. A live one holds copies of them, which have to be cleared as well.
void IncentivesManager::ClearPopupsCount() {
    StoredPrefsWrapper::SetInt(PLAYS_COUNT_LAST_POPUP, 0);
    StoredPrefsWrapper::SetInt(POPUP_COUNT_CURRENT_SESSION, 0);
    StoredPrefsWrapper::SetInt(PLAYS_COUNT_FOR_RESET, 0);
    if (IncentivesManager* manager = Instance()) {
        manager->ClearCounters();
    }
}

void IncentivesManager::SaveAll() const {
    for (const std::shared_ptr<Incentive>& incentive : priorityIncentives) {
        incentive->Save();
    }
    for (const std::shared_ptr<Incentive>& incentive : incentives) {
        incentive->Save();
    }
}

void IncentivesManager::OnCreated() {
    Live() = this;
    // The popup count is taken back as stored, with no test of the session number, so it keeps
    // growing until ClearPopupsCount zeroes it.
    playsCountLastPopup = StoredPrefsWrapper::GetInt(PLAYS_COUNT_LAST_POPUP);
    popupCountCurrentSession = StoredPrefsWrapper::GetInt(POPUP_COUNT_CURRENT_SESSION);
    playsCountForReset = StoredPrefsWrapper::GetInt(PLAYS_COUNT_FOR_RESET);
}

void IncentivesManager::OnActivated() {
    Live() = this;
}

void IncentivesManager::OnDeactivated() {
    // Another manager may have taken the reference in the meantime, and the old one going away
    // must not clear it.
    if (Live().Get() == this) {
        Live() = nullptr;
    }
}

void IncentivesManager::OnDestroyed() {
    OnDeactivated();
}

// Picks at most one incentive. A candidate first has to beat the current choice and only then is
// held to its own caps. One that loses the comparison keeps its ConsecutiveCount, while one that
// would have won but is capped has it set to 0, which lets it compete again at a later check.
bool IncentivesManager::Check() {
    if (!isEnabled) {
        return false;
    }
    currentIncentive = nullptr;
    // Asked once per check and kept for both loops, because the call may roll the dice and advance
    // the reset counter. Asking per candidate would give each its own roll.
    const bool gate = CheckGlobalRules();
    const int plays = PlaysCount();

    for (const std::shared_ptr<Incentive>& candidate : priorityIncentives) {
        if (!(gate || candidate->OverrideGlobalRules) || !CheckPriorityEval(*candidate)) {
            continue;
        }
        // A MaxConsecutiveCount of 0 means no cap in this list. The test of LastPlayedCount
        // against plays blocks a second show within the same run even when MinPlaysBetween is 0.
        const bool fits =
            !(candidate->ShowOnlyOnce && candidate->ViewsCount != 0) &&
            (candidate->ConsecutiveCount < candidate->MaxConsecutiveCount || candidate->MaxConsecutiveCount == 0) &&
            (candidate->MaxCountPerSession == 0 || candidate->ViewsCountThisSession < candidate->MaxCountPerSession) &&
            candidate->LastPlayedCount != plays && candidate->PlaysBetween() >= candidate->MinPlaysBetween;
        if (fits) {
            Take(candidate);
        } else {
            // With a cap of 1, a show raises the count to 1, the next check that the incentive
            // would win skips it and lands here, and the check after that can take it again.
            candidate->ConsecutiveCount = 0;
        }
    }

    // Runs second but can still replace a choice from the priority list, since CheckPriority then
    // compares both by their fixed Priority and not by the evaluator's answer.
    for (const std::shared_ptr<Incentive>& candidate : incentives) {
        if (!(gate || candidate->OverrideGlobalRules) || !CheckGlobalPriority(*candidate)) {
            continue;
        }
        // Here a cap of 0 means never, and there is no cap per session.
        const bool fits = !(candidate->ShowOnlyOnce && candidate->ViewsCount != 0) &&
                          candidate->ConsecutiveCount < candidate->MaxConsecutiveCount &&
                          candidate->LastPlayedCount != plays &&
                          candidate->PlaysBetween() >= candidate->MinPlaysBetween;
        if (fits) {
            Take(candidate);
        } else {
            candidate->ConsecutiveCount = 0;
        }
    }

    if (!currentIncentive) {
        return false;
    }
    // Kept apart from currentIncentive so that an open popup can still ask which incentive it
    // belongs to after Show has cleared the current one.
    lastIncentive = currentIncentive;
    return true;
}

// Decides whether popups may come now. With a minimum of 3 and a maximum of 6 plays, 2 plays since
// the last popup refuse, 3 to 5 leave it to Probability, and 6 or more pass without a roll,
// provided the session cap and the first-popup delays allow it.
bool IncentivesManager::CheckGlobalRules() {
    const ConfigParams& config = *ConfigParams::Instance();
    const int playsSinceLastPopup = config.PlaysCount - playsCountLastPopup;
    const bool belowCap = popupCountCurrentSession < MaxPopupsPerSession;
    if (playsSinceLastPopup >= MinPlaysBetweenPopups && belowCap &&
        config.sessionsCount >= SessionsBeforeShowFirstPopup && config.daysFromFirstStart >= DaysBeforeShowFirstPopup) {
        if (playsSinceLastPopup >= MaxPlaysBetweenPopups) {
            return true;
        }
        return Random().Range(0, 100) < Probability;
    }
    // Below the cap, the refusal came from too few plays or from the delays for the first popup,
    // and must not advance the reset counter. A PlaysCountForReset of 0 or less means that a
    // reached cap never reopens here.
    if (belowCap || PlaysCountForReset <= 0) {
        return false;
    }
    // The cap is reached: after so many checks it opens again.
    ++playsCountForReset;
    // With PlaysCountForReset 3, the first two capped checks refuse and the third clears the
    // counters and opens the gate at once, without a roll or a look at the plays since the last
    // popup.
    if (playsCountForReset >= PlaysCountForReset) {
        ClearPopupsCount();
        return true;
    }
    StoredPrefsWrapper::SetInt(PLAYS_COUNT_FOR_RESET, playsCountForReset);
    return false;
}

// A negative answer means that the incentive doesn't apply now. Otherwise the lower sum of answer
// and ViewsCount wins: a candidate at 2 with 1 view makes 3 and replaces a current one at 1 with 3
// views, which makes 4.
bool IncentivesManager::CheckPriorityEval(const Incentive& candidate) const {
    const int value = candidate.Evaluate();
    if (value < 0) {
        return false;
    }
    if (!currentIncentive) {
        return true;
    }
    int current = -1;
    if (currentIncentive->PriorityEval) {
        // The holder is evaluated afresh. If it answers -1 it stays the choice, because a
        // candidate's sum of 0 or more can't be lower.
        current = currentIncentive->Evaluate();
        if (current >= 0) {
            current += currentIncentive->ViewsCount;
        }
    }
    return value + candidate.ViewsCount < current;
}

bool IncentivesManager::CheckGlobalPriority(const Incentive& candidate) const {
    // Whether an item was bought can't be asked without the shop, so no plain incentive applies
    // then.
    if (!Shop::IsAvailable()) {
        return false;
    }
    if (candidate.Item && Shop::IsItemPurchased(*candidate.Item)) {
        return false;
    }
    return !currentIncentive || CheckPriority(candidate);
}

// Each view and each step of the item makes an incentive less urgent. Priority 5 with 2 upgrades
// and 1 view is 8, which beats priority 4 with no upgrades and 5 views at 9. A tie keeps the
// current one.
bool IncentivesManager::CheckPriority(const Incentive& candidate) const {
    const auto value = [](const Incentive& incentive) {
        return incentive.Priority + ItemTerm(incentive.Item.get()) + incentive.ViewsCount;
    };
    return value(candidate) < value(*currentIncentive);
}

void IncentivesManager::Take(const std::shared_ptr<Incentive>& candidate) {
    if (currentIncentive) {
        // Being displaced breaks the row of shows, so the loser's consecutive cap starts over.
        currentIncentive->ConsecutiveCount = 0;
    }
    currentIncentive = candidate;
}

void IncentivesManager::Show(OnClose onClose) {
    if (!currentIncentive) {
        return;
    }
    const std::shared_ptr<Incentive> incentive = currentIncentive;
    // Both counters change before ShowPopup because it ends by saving the incentive, and a later
    // increment of ConsecutiveCount would miss that save.
    incentive->LastPlayedCount = PlaysCount();
    ++incentive->ConsecutiveCount;
    ShowPopup(*incentive, std::move(onClose));
    // A second Show without a new check finds nothing and returns, so one check leads to at most
    // one popup.
    currentIncentive = nullptr;
}

void IncentivesManager::ShowPopup(Incentive& incentive, OnClose onClose) {
    playsCountLastPopup = PlaysCount();
    StoredPrefsWrapper::SetInt(PLAYS_COUNT_LAST_POPUP, playsCountLastPopup);
    ++popupCountCurrentSession;
    StoredPrefsWrapper::SetInt(POPUP_COUNT_CURRENT_SESSION, popupCountCurrentSession);
    // Capped checks are counted from the latest popup, so each show starts that count again.
    playsCountForReset = 0;
    StoredPrefsWrapper::SetInt(PLAYS_COUNT_FOR_RESET, playsCountForReset);
    OnShowPopup(incentive, std::move(onClose));
    incentive.OnShow();
    incentive.Save();
}

void IncentivesManager::OnShowPopup(const Incentive& incentive, OnClose onClose) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = incentive.Popup;
    // An incentive without texts leaves the popup's own.
    if (!incentive.Message.empty()) {
        request.Text = incentive.Message;
    }
    if (!incentive.Title.empty()) {
        request.Title = incentive.Title;
    }
    request.Icon = IconOf(incentive.Item.get());
    request.Callback = std::move(onClose);
    // Copied and not moved, because the incentive stays registered and needs its parameters for
    // the next show. InfoPopup reads the icon's skin group, name and scale from them.
    request.Params = incentive.PopupParams;
    popups->ShowPopup(request);
}

// Resets the copies in memory only; ClearPopupsCount writes the stored ones.
void IncentivesManager::ClearCounters() {
    playsCountLastPopup = 0;
    popupCountCurrentSession = 0;
    playsCountForReset = 0;
}

}  // namespace vallundo
