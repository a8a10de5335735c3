/*
 * Explains a tagged mission and can lead the player to the part of the shop where it is done. The
 * button opens the popup with its slot's mission, and the popup fills in the name and the tag's
 * description. On a yes, the mission's type picks a shop tab, which is kept in members until the
 * transition to the shop reports back and the tab can be opened. A separate component makes the
 * tag icon pulse.
 */
#include "screens/missions/mission_tag.h"

#include <algorithm>
#include <any>

#include "core/startup/loader.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/missions/mission_shop.h"
#include "run/missions/missions_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MissionTagButton);
REGISTER_COMPONENT(MissionTagIconAnimation);
REGISTER_COMPONENT(MissionTagPopup);

namespace {

constexpr std::string_view TAG_POPUP = "TaggedMission";
/// The one item that a shop mission sends the player to by its id.
constexpr std::string_view SHOWN_ITEM = "109";

}  // namespace

// MissionTagButton

void MissionTagButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("MissionId", MissionId);
}

void MissionTagButton::OnRelease(const GUI3DOnReleaseEvent&) {
    // MissionId is used as the number of an active slot, so the mission is whichever one stands
    // there at the time of the tap.
    Mission* mission =
        MissionsManager::IsAvailable() ? MissionsManager::Instance()->GetActiveMission(MissionId) : nullptr;
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (mission == nullptr || !mission->HasTag() || popups == nullptr) {
        return;
    }
    popups->ShowPopup(TAG_POPUP, {}, {std::any(mission)});
}

// MissionTagIconAnimation

void MissionTagIconAnimation::OnCreated() {
    // The transform is kept for Tick, and the pulse starts at normal size, growing.
    trans = &GetTransform();
    scale = 1.0f;
    scaleDirection = 1.0f;
}

// The scale runs back and forth between MIN_SCALE and MAX_SCALE at ANIMATION_SPEED per second. At
// a bound it is clamped as well as turned round, so a long frame can't carry it past the limit.
// Depth stays at 1.
void MissionTagIconAnimation::Tick() {
    scale += scaleDirection * ANIMATION_SPEED * GUI3DDeltaTime();
    if (scaleDirection > 0.0f && scale > MAX_SCALE) {
        scale = MAX_SCALE;
        scaleDirection = -1.0f;
    } else if (scaleDirection < 0.0f && scale < MIN_SCALE) {
        scale = MIN_SCALE;
        scaleDirection = 1.0f;
    }
    trans->SetLocalScale(Vec3(scale, scale, 1.0f));
}

// MissionTagPopup

MissionTagPopup::ShopPlace MissionTagPopup::ShopPlaceOf(const Mission& mission) {
    // Only shop missions name a place; others, and shop missions of a type not listed below, get a
    // default ShopPlace. An item of -1 names the tab alone.
    const auto* shop = dynamic_cast<const MissionShop*>(&mission);
    if (shop == nullptr) {
        return {};
    }
    switch (shop->missionType) {
        case MissionShopType::MaxOutUpgrade:
            return {ShopGUI::ShopTab::Upgrades, -1};
        case MissionShopType::SpendCash:
            return {ShopGUI::ShopTab::Characters, -1};
        case MissionShopType::Buy:
            // The id is tested before the item type, so this item leads to the upgrades with its
            // number, 109, whatever its type says. The conversion can't throw, since the text has
            // just been matched.
            if (shop->shopItemId == SHOWN_ITEM) {
                return {ShopGUI::ShopTab::Upgrades, std::stoi(shop->shopItemId)};
            }
            if (shop->shopItemType == "Upgrade") {
                return {ShopGUI::ShopTab::Upgrades, -1};
            }
            return {ShopGUI::ShopTab::Characters, -1};
        default:
            return {};
    }
}

void MissionTagPopup::OnActivated() {
    GUI3DPopup* popup = GetComponent<GUI3DPopup>();
    if (popup == nullptr || popup->Params.empty()) {
        return;
    }
    const std::any& first = popup->Params[0];
    mission = first.type() == typeid(Mission*) ? std::any_cast<Mission*>(first) : nullptr;
    if (mission != nullptr) {
        if (popup->Title) {
            // The wildcards in the name are filled in first, so the title shows their values.
            popup->Title->SetText(mission->ReplaceWildcardsInName(mission->GetName()));
        }
        if (popup->TextField && mission->HasTag()) {
            popup->TextField->SetText(mission->GetTagDescription());
        }
    }
    popup->CloseEvent.Add({this, &MissionTagPopup::OnClose});
}

void MissionTagPopup::OnDeactivated() {
    if (GUI3DPopup* popup = GetComponent<GUI3DPopup>()) {
        popup->CloseEvent.Remove({this, &MissionTagPopup::OnClose});
    }
}

// A place is looked up only after a yes in a game scene; any other answer just closes the popup.
void MissionTagPopup::OnClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || mission == nullptr || !SceneUtils::IsCurrentSceneInGame()) {
        return;
    }
    const ShopPlace place = ShopPlaceOf(*mission);
    // Kept in members because the shop isn't up yet: OnShopShown reads them when the transition
    // ends.
    shopTab = place.Tab;
    shopItemId = place.ItemId;
    if (shopTab == ShopGUI::ShopTab::None || !GUI3DManager::IsAvailable()) {
        return;
    }
    if (GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager()) {
        transitions->ExecuteTransition("GoShop", {this, &MissionTagPopup::OnShopShown});
    }
}

// If the transition failed or there is no shop screen, no tab is chosen.
void MissionTagPopup::OnShopShown(bool success) {
    if (success && ShopGUI::IsAvailable()) {
        ShopGUI::Instance()->ShowTab(shopTab, shopItemId);
    }
}

}  // namespace vallundo
