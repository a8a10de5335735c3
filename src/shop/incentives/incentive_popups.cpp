/*
 * Fills popups from the parameters of the request that opened them, and acts on the answer to the
 * cloud offer. Each component sits beside a GUI3DPopup and does its work in OnActivated, so a
 * popup object that is used again is refreshed at every show. Parameters arrive as untyped values,
 * and one that is missing or of another type ends the update early, leaving the rest of the popup
 * as it was.
 */
#include "shop/incentives/incentive_popups.h"

#include <any>
#include <string>

#include "core/config_params.h"
#include "core/save/game_data.h"
#include "engine/base/log.h"
#include "engine/platform/phone_services.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/incentives/in_game_incentives.h"
#include "shop/incentives/incentive.h"
#include "shop/incentives/incentives_manager.h"
#include "shop/offers/daily_reward_mgr.h"

namespace vallundo {

REGISTER_COMPONENT(InfoPopup);
REGISTER_COMPONENT(DailyRewardPopup);
REGISTER_COMPONENT(EnableCloudPopup);

namespace {

// The pointer form of any_cast matches the exact type and gives null otherwise, so each numeric
// type needs its own try. An int 2 becomes 2.0, and a value of another type, such as a string,
// gives 1.0.
float ScaleOf(const std::any& value) {
    if (const float* scale = std::any_cast<float>(&value)) {
        return *scale;
    }
    if (const double* scale = std::any_cast<double>(&value)) {
        return static_cast<float>(*scale);
    }
    if (const int* scale = std::any_cast<int>(&value)) {
        return static_cast<float>(*scale);
    }
    return 1.0f;
}

}  // namespace

void InfoPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("OkText", OkText);
    fields.Add("TransitionText", TransitionText);
}

void InfoPopup::OnActivated() {
    GUI3DPopup* popup = GetComponent<GUI3DPopup>();
    if (popup == nullptr) {
        return;
    }
    // The current incentive is no help here, because Show clears it once the popup has been
    // requested. The last one stays until a later check picks another.
    const std::shared_ptr<Incentive> shown = IncentivesManager::LastIncentive();
    popup->SetOkText(shown && InGameIncentives::LeadsSomewhere(*shown) ? TransitionText : OkText);
    if (!popup->Icon || popup->Params.size() < 2 || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    const auto* group = std::any_cast<std::string>(&popup->Params[0]);
    const auto* name = std::any_cast<std::string>(&popup->Params[1]);
    if (group == nullptr || name == nullptr) {
        return;
    }
    const float scale = popup->Params.size() > 2 ? ScaleOf(popup->Params[2]) : 1.0f;
    GUI3DObject& icon = *popup->Icon;
    // Taken once, before the first replacement. On later shows the icon already wears the skin of
    // an earlier hint, so reading it again would lose the original.
    if (!authoredSkin) {
        authoredSkin = icon.Skin;
    }
    GUI3DSkinType skin = GUI3DGlobalParameters::Instance().GetSkinType(*group, *name);
    if (skin == GUI3DSkinType::None) {
        // Not the icon of the hint before.
        skin = *authoredSkin;
    }
    // The skin's own size applies, then the scale on top of it.
    icon.ObjectSize = Vec2();
    icon.RefreshMaterial(skin, true);
    if (scale != 1.0f) {
        // ObjectSize was reset above, so the scale multiplies this skin's own size and doesn't
        // build up from show to show. A 100 by 50 skin at 1.5 becomes 150 by 75, and the second
        // refresh applies it.
        icon.ObjectSize = Vec2(icon.GetObjectSize()) * scale;
        icon.RefreshMaterial(skin, true);
    }
}

void DailyRewardPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("FrameOnSkinGroup", FrameOnSkinGroup);
    fields.Add("FrameOnSkinName", FrameOnSkinName);
    fields.Add("FrameOffSkinGroup", FrameOffSkinGroup);
    fields.Add("FrameOffSkinName", FrameOffSkinName);
    fields.Add("Days", Days);
    fields.Add("SkulliesEarned", SkulliesEarned);
}

void DailyRewardPopup::SetDay(int day) {
    // On day 3 with five frames, frames 0 and 1 get the past skin and frame 2 today's. A streak
    // longer than the row, such as day 7 with five frames, lights all five as past days, and day 0
    // touches none.
    const int frames = std::min(day, static_cast<int>(Days.size()));
    for (int i = 0; i < frames; ++i) {
        if (!Days[i]) {
            continue;
        }
        const bool today = i == day - 1;
        const GUI3DSkinType skin = GUI3DGlobalParameters::Instance().GetSkinType(
            today ? FrameOnSkinGroup : FrameOffSkinGroup, today ? FrameOnSkinName : FrameOffSkinName);
        // An unknown skin leaves the frame with the one it has.
        if (skin != GUI3DSkinType::None) {
            Days[i]->RefreshMaterial(skin);
        }
    }
}

void DailyRewardPopup::OnActivated() {
    const GUI3DPopup* popup = GetComponent<GUI3DPopup>();
    if (popup == nullptr || popup->Params.empty()) {
        return;
    }
    // The parameter must hold exactly a pointer to const DailyRewardMgr. A pointer to non-const is
    // a different type to any_cast and would give null here.
    const auto* reward = std::any_cast<const DailyRewardMgr*>(&popup->Params.front());
    if (reward == nullptr || *reward == nullptr) {
        return;
    }
    SetDay((*reward)->ConsecutiveDays());
    if (SkulliesEarned) {
        SkulliesEarned->SetText("+" + std::to_string((*reward)->MoneyEarned()));
    }
}

void EnableCloudPopup::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (popup) {
        // OnDeactivated removes this same object and method pair, so the popup's answers reach
        // this component only while it is active.
        popup->CloseEvent.Add({this, &EnableCloudPopup::OnClose});
    }
}

void EnableCloudPopup::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &EnableCloudPopup::OnClose});
    }
}

void EnableCloudPopup::OnClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes) {
        return;
    }
    // Tested before the flag is set, so a "Yes" given offline leaves useCloud unchanged and the
    // player can accept again later.
    if (!Network::IsReachable()) {
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            const std::string text(GUI3DLocalization::Instance().GetText("Popups", "NoInternet", "!BAD_TEXT!"));
            popups->ShowPopup("Error", text);
        }
        return;
    }
    ConfigParams::Instance()->useCloud = true;
    if (!GameServices::Current().IsAuthenticated()) {
        GameServices::Current().Authenticate({this, &EnableCloudPopup::OnAuthenticated});
    }
}

// Runs when the sign-in answers, which can be after the popup has closed. The save is therefore
// looked up here and not kept from OnClose, and a failed sign-in starts no sync.
void EnableCloudPopup::OnAuthenticated(bool success) {
    GameData* save = GameData::Instance();
    if (!success || save == nullptr) {
        return;
    }
    save->Sync(OnWebDataStoreRes([](bool synced) { Log::Info("Sync res: {}", synced ? "True" : "False"); }));
}

}  // namespace vallundo
