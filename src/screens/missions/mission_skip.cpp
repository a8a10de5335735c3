/*
 * Lets the player pay to complete a mission. The button on a row hands its mission, the row and
 * itself to the popup, which works out the price and draws the mission. On a yes the popup either
 * passes the purchase on to the popup for missing cash, or skips the mission, takes the price and
 * saves. The button hears the same answer and looks at its slot again to decide whether it stays.
 */
#include "screens/missions/mission_skip.h"

#include <any>

#include "core/save/player_account.h"
#include "core/text/string_util.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "run/missions/mission_shop.h"
#include "run/missions/missions_manager.h"
#include "screens/missions/mission_gui.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(SkipMissionButton);
REGISTER_COMPONENT(SkipMissionPopup);

namespace {

constexpr std::string_view SKIP_POPUP = "SkipMission";
constexpr std::string_view NOT_ENOUGH_POPUP = "NotEnoughSoftCash";

/// Shop missions are met in the shop; only the one that asks for a skip can itself be skipped.
bool CanBeSkipped(const Mission& mission) {
    const auto* shop = dynamic_cast<const MissionShop*>(&mission);
    return !mission.completed && (shop == nullptr || shop->missionType == MissionShopType::Skip);
}

}  // namespace

void SkipMissionButton::Describe(Fields& fields) {
    fields.Add("MissionIdx", MissionIdx);
    fields.Add("MissionGUI", missionGUI);
    fields.Add("button", button);
}

// References left unset are looked up on the object and its children. A row bound to a slot
// overrides MissionIdx, so the button and the row speak of the same mission.
void SkipMissionButton::OnActivated() {
    if (!button) {
        button = GetComponentInChildren<GUI3DButton>();
    }
    if (!missionGUI) {
        missionGUI = GetComponent<MissionGUI>();
    }
    if (const auto* active = dynamic_cast<const MissionActiveGUI*>(missionGUI.Get())) {
        MissionIdx = active->activeMissionIndex;
    }
    if (button) {
        button->ReleaseEvent.Add({this, &SkipMissionButton::OnRelease});
    }
    RefreshVisibility();
}

void SkipMissionButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &SkipMissionButton::OnRelease});
    }
}

// Besides switching the button, this fetches the mission that OnRelease later hands to the popup.
void SkipMissionButton::RefreshVisibility() {
    mission = MissionsManager::IsAvailable() ? MissionsManager::Instance()->GetActiveMission(MissionIdx) : nullptr;
    // An empty slot has nothing to skip: a price paid there would buy nothing.
    if (button) {
        button->Object().SetActive(mission != nullptr && CanBeSkipped(*mission));
    }
}

void SkipMissionButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr || mission == nullptr) {
        return;
    }
    // The popup reads these by position and exact type: mission, row, button. A std::any matches
    // only the type it was made with, so the row has to go in as MissionGUI*, even when it is a
    // MissionActiveGUI.
    popups->ShowPopup(SKIP_POPUP, {this, &SkipMissionButton::OnClose},
                      {std::any(mission), std::any(missionGUI.Get()), std::any(button.Get())});
}

void SkipMissionButton::OnClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes) {
        return;
    }
    // The slot is read afresh, as its mission may have been completed or replaced while the popup
    // was open.
    mission = MissionsManager::IsAvailable() ? MissionsManager::Instance()->GetActiveMission(MissionIdx) : nullptr;
    if (button) {
        button->Object().SetActive(mission != nullptr && !mission->completed);
    }
}

void SkipMissionPopup::Describe(Fields& fields) {
    fields.Add("ActiveMissionGUI", ActiveMissionGUI);
    fields.Add("Price", Price);
}

// The shop's skip mission is tested first, so its own item sets the price whatever its difficulty.
// Otherwise difficulty 2 takes item 208, while 5 finds no item and returns `previous`.
int SkipMissionPopup::SkipPrice(const Mission& mission, int previous) {
    const auto* shop = dynamic_cast<const MissionShop*>(&mission);
    int item = -1;
    if (shop != nullptr && shop->missionType == MissionShopType::Skip) {
        item = SKIP_MISSION_PRICE_ITEM;
    } else if (mission.difficulty >= 0 && mission.difficulty < 4) {
        item = SKIP_PRICE_ITEMS[mission.difficulty];
    }
    return item < 0 ? previous : Shop::Instance()->GetItemPrice(item);
}

void SkipMissionPopup::OnActivated() {
    GUI3DPopup* popup = GetComponent<GUI3DPopup>();
    if (popup == nullptr || popup->Params.size() < 3) {
        return;
    }
    const std::any& first = popup->Params[0];
    const std::any& second = popup->Params[1];
    // The type is tested before the cast, so a parameter of another type becomes null instead of
    // throwing.
    mission = first.type() == typeid(Mission*) ? std::any_cast<Mission*>(first) : nullptr;
    rowGUI = second.type() == typeid(MissionGUI*) ? std::any_cast<MissionGUI*>(second) : nullptr;
    skipButton =
        popup->Params[2].type() == typeid(GUI3DButton*) ? std::any_cast<GUI3DButton*>(popup->Params[2]) : nullptr;
    if (mission != nullptr) {
        // Its parts switch on after this; they are drawn on the next frame.
        drawPending = true;
        // The present price goes in as the fallback, so a difficulty outside the table keeps it.
        price = SkipPrice(*mission, price);
        if (Price) {
            Price->SetText(price <= 0 ? std::string("Free") : StringUtil::FormatNumbers(price));
        }
    }
    popup->CloseEvent.Add({this, &SkipMissionPopup::OnClose});
}

void SkipMissionPopup::Tick() {
    if (!drawPending) {
        return;
    }
    drawPending = false;
    if (ActiveMissionGUI && mission != nullptr) {
        // Unbinding first forces a full redraw. If the popup showed this same mission before, the
        // second call alone would compare equal and draw no more than changed progress.
        ActiveMissionGUI->UpdateMission(nullptr);
        ActiveMissionGUI->UpdateMission(mission);
    }
}

void SkipMissionPopup::OnDeactivated() {
    if (GUI3DPopup* popup = GetComponent<GUI3DPopup>()) {
        popup->CloseEvent.Remove({this, &SkipMissionPopup::OnClose});
    }
}

// Nothing is skipped or charged until the player is known to have enough. The skip, the payment
// and the save then follow in one go.
void SkipMissionPopup::OnClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || mission == nullptr) {
        return;
    }
    GameData* save = PlayerAccount::GameData();
    // With a price of 500 and 320 in hand, the missing 180 goes to the other popup, along with all
    // it needs to finish the purchase. A free skip passes whatever the balance.
    if (price != 0 && save->PlayerSoftCash() < price) {
        // That popup offers the missing skullies for bucks, and then skips.
        const int missing = price - save->PlayerSoftCash();
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            popups->ShowPopup(NOT_ENOUGH_POPUP, {},
                              {std::any(missing), std::any(mission), std::any(rowGUI.Get()), std::any(price),
                               std::any(skipButton.Get())});
        }
        // The mission and the balance are still untouched here.
        return;
    }
    mission->SkipMission();
    if (rowGUI) {
        rowGUI->UpdateMission(mission);
    }
    if (price > 0) {
        save->AddPlayerSoftCash(-price);
    }
    if (MissionsManager::IsAvailable()) {
        // The mission states have to be in the game data before SaveNow below, or the payment
        // would be saved without the skip it bought.
        MissionsManager::Instance()->SaveMissionsStateToGameData();
    }
    // Paid for: on disk with the mission that it bought before the row shows it done.
    save->SaveNow();
}

}  // namespace vallundo
