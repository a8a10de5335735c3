/*
 * Runs the popups around a purchase: offering an item, covering a shortage of soft cash with hard
 * cash, and showing what was bought. Each reads its untyped parameters when activated; the two
 * that act on the answer hook the close event then and unhook it when deactivated. A Yes to the
 * offer buys at once or, when money is short, opens a second popup. The soft cash one gets the
 * missing amount and the item, and completes the purchase itself.
 */
#include "shop/gui/shop_popups.h"

#include <any>

#include "core/save/player_account.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "run/missions/mission.h"
#include "run/missions/missions_manager.h"
#include "screens/missions/mission_gui.h"
#include "shop/gui/shop_page_slider.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(BuyPopup);
REGISTER_COMPONENT(NotEnoughSkulliesPopup);
REGISTER_COMPONENT(PurchasedItemPopup);

namespace {

constexpr std::string_view POPUPS_SHEET = "Popups";
constexpr int NOT_ENOUGH_SKULLIES_TEXT = 1;

// The type must match exactly, since std::any does not convert: a stored pointer to a derived
// class or to const T gives null. Checking first also avoids the exception that any_cast throws on
// a mismatch, so callers can treat parameters as optional.
template <class T>
T* ParamAs(const std::vector<std::any>& params, std::size_t index) {
    if (index >= params.size() || params[index].type() != typeid(T*)) {
        return nullptr;
    }
    return std::any_cast<T*>(params[index]);
}

std::shared_ptr<ItemInfo> ItemParam(const std::vector<std::any>& params, std::size_t index) {
    if (index >= params.size() || params[index].type() != typeid(std::shared_ptr<ItemInfo>)) {
        return nullptr;
    }
    return std::any_cast<std::shared_ptr<ItemInfo>>(params[index]);
}

bool IsPricedInBucks(const ItemInfo& item) {
    return item.HardCash || AsMarketItem(item) != nullptr;
}

}  // namespace

void PlacePopupIcon(GUI3DPopup& popup, const ItemInfo& item) {
    if (!popup.Icon) {
        return;
    }
    Transform& icon = popup.Icon->GetTransform();
    // Rotation and scale are both written on each call, so the icon keeps nothing from the item
    // shown before.
    icon.SetLocalRotation(Euler(0.0f, 0.0f, static_cast<float>(item.PopupRotation)));
    // PopupScale is a percentage, and 0 stands for full size: 80 gives 0.8, while 0 gives 1.0
    // instead of an icon shrunk to nothing.
    const float scale = item.PopupScale != 0 ? static_cast<float>(item.PopupScale) / 100.0f : 1.0f;
    icon.SetLocalScale({scale, scale, 1.0f});
}

void BuyPopup::Describe(Fields& fields) {
    fields.Add("CashIcon", CashIcon);
    fields.Add("Price", Price);
    fields.Add("PackCount", PackCount);
    fields.Add("GoToShopTransition", GoToShopTransition);
    fields.Add("NotEnoughSoftCashPopup", NotEnoughSoftCashPopup);
    fields.Add("NotEnoughHardCashPopup", NotEnoughHardCashPopup);
    fields.Add("SoftCashGroup", SoftCashGroup);
    fields.Add("SoftCashSkin", SoftCashSkin);
    fields.Add("HardCashGroup", HardCashGroup);
    fields.Add("HardCashSkin", HardCashSkin);
}

void BuyPopup::OnActivated() {
    // Cleared before the early returns, so that a popup shown without a usable item cannot offer
    // the previous one.
    item = nullptr;
    pageSlider = nullptr;
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (!popup || popup->Params.empty()) {
        return;
    }
    item = ItemParam(popup->Params, 0);
    if (!item) {
        return;
    }
    pageSlider = ParamAs<ShopPageSlider>(popup->Params, 1);
    popup->CloseEvent.Add({this, &BuyPopup::OnCloseBuyPopup});
    ShowPrice(*item);
    PlacePopupIcon(*popup, *item);
}

void BuyPopup::ShowPrice(const ItemInfo& offered) {
    if (Price) {
        Price->SetText(StringUtil::FormatNumbers(ShopBase::GetItemPrice(offered)));
    }
    if (PackCount) {
        PackCount->SetText(offered.Consumable ? "x" + std::to_string(offered.PackCount) : std::string());
    }
    if (CashIcon && GUI3DGlobalParameters::IsAvailable()) {
        const bool bucks = IsPricedInBucks(offered);
        CashIcon->ObjectSize = Vec2();
        CashIcon->RefreshMaterial(bucks ? HardCashGroup : SoftCashGroup, bucks ? HardCashSkin : SoftCashSkin);
    }
}

// The item and pageSlider stay set here, because OnCloseNotEnoughMoney still reads pageSlider
// after this popup has closed. Removing the handler keeps a reopened popup from hearing one close
// twice, which would purchase twice.
void BuyPopup::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &BuyPopup::OnCloseBuyPopup});
    }
}

void BuyPopup::OnCloseBuyPopup(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || !item) {
        return;
    }
    Shop* shop = Shop::Instance();
    if (shop->CheckMoney(item->Id)) {
        shop->Purchase(item->Id);
        return;
    }
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    if (!IsPricedInBucks(*item)) {
        // NotEnoughSkulliesPopup reads an int at index 0 and the item at index 1, so type and
        // order matter here. With a price of 500 and 320 held, missing is 180.
        const int missing = ShopBase::GetItemPrice(*item) - PlayerAccount::GameData()->PlayerSoftCash();
        popups->ShowPopup(NotEnoughSoftCashPopup, {}, {std::any(missing), std::any(item)});
        return;
    }
    popups->ShowPopup(NotEnoughHardCashPopup, {this, &BuyPopup::OnCloseNotEnoughMoney});
}

void BuyPopup::OnCloseNotEnoughMoney(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || !GUI3DManager::IsInitialized()) {
        return;
    }
    GUI3DManager* manager = GUI3DManager::Instance();
    // When that shop is already open there is no screen to go to, so the list returns to its first
    // page instead; without a slider parameter nothing happens.
    if (!manager->IsActive("HardCashShop")) {
        manager->ExecuteTransition(GoToShopTransition);
    } else if (pageSlider) {
        pageSlider->SetCurrentPage(0);
    }
}

void NotEnoughSkulliesPopup::Describe(Fields& fields) {
    fields.Add("Price", Price);
}

void NotEnoughSkulliesPopup::OnActivated() {
    itemToBuy = nullptr;
    skipMission = nullptr;
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (!popup) {
        return;
    }
    const std::vector<std::any>& params = popup->Params;
    if (params.size() > 1) {
        if (params[0].type() == typeid(int)) {
            skulliesToBuy = std::any_cast<int>(params[0]);
        }
        // Index 1 carries either an item or a mission. Both reads test the type, so at most one of
        // the two is set, and OnClose branches on which.
        itemToBuy = ItemParam(params, 1);
        skipMission = ParamAs<Mission>(params, 1);
        if (MissionGUI* row = ParamAs<MissionGUI>(params, 2)) {
            missionGUI = row;
        }
        if (GUI3DButton* button = ParamAs<GUI3DButton>(params, 4)) {
            skipMissionButton = button;
        }
        GUI3DLocalization& texts = GUI3DLocalization::Instance();
        if (!texts.IsLoaded(POPUPS_SHEET)) {
            texts.Load(POPUPS_SHEET);
        }
        const std::string text(texts.GetText(POPUPS_SHEET, NOT_ENOUGH_SKULLIES_TEXT, ""));
        if (popup->TextField) {
            popup->TextField->SetText(ReplaceAll(text, "{ammount}", StringUtil::FormatNumbers(skulliesToBuy)));
        }
        if (Price) {
            price = Shop::Instance()->SoftCashPriceInHardCash(skulliesToBuy);
            Price->SetText(StringUtil::FormatNumbers(price));
        }
    }
    popup->CloseEvent.Add({this, &NotEnoughSkulliesPopup::OnClose});
}

void NotEnoughSkulliesPopup::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &NotEnoughSkulliesPopup::OnClose});
    }
}

void NotEnoughSkulliesPopup::OnClose(GUI3DPopupResult result) {
    // Shown with neither an item nor a mission, the popup has nothing to complete: taking the bucks would charge the
    // player for nothing.
    if (result != GUI3DPopupResult::Yes || (skipMission == nullptr && !itemToBuy)) {
        return;
    }
    Shop* shop = Shop::Instance();
    GameData* save = PlayerAccount::GameData();
    // Checked before any balance changes, so a refusal leaves the save as it was.
    if (!shop->CheckToBuySoftCashWithHardCash(skulliesToBuy)) {
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            popups->ShowPopup(NOT_ENOUGH_HARD_CASH, {this, &NotEnoughSkulliesPopup::OnCloseNotEnoughMoney});
        }
        return;
    }
    // The balances are set without events, because they pass through values in between that no
    // counter should show; the events follow once at the end.
    save->SetPlayerHardCashWithoutEvent(save->PlayerHardCash() - shop->SoftCashPriceInHardCash(skulliesToBuy));
    if (skipMission != nullptr) {
        // All held skullies go into the skip along with the bought ones, so the balance ends at 0;
        // the bought amount is not credited first.
        save->SetPlayerSoftCashWithoutEvent(0);
        skipMission->SkipMission();
        if (missionGUI) {
            missionGUI->UpdateMission(skipMission);
        }
        if (skipMissionButton) {
            skipMissionButton->Object().SetActive(false);
        }
        // Like a skip paid in skullies, it must outlive the scene, and a kill: one write for the bucks and the skip.
        if (MissionsManager::IsAvailable()) {
            MissionsManager::Instance()->SaveMissionsStateToGameData();
        }
        save->SaveNow();
    } else {
        ItemInfo& item = *itemToBuy;
        // Set to exactly the price, which is held plus bought: 320 held and 180 bought make 500,
        // the sum Purchase then needs. This holds only while skulliesToBuy is the true shortage,
        // as OnCloseBuyPopup computes it.
        save->SetPlayerSoftCashWithoutEvent(ShopBase::GetItemPrice(item));
        if (shop->Purchase(item.Id)) {
            // Only an item that now counts as owned is put to use; one both equippable and
            // selectable is equipped.
            if (item.Equippable && item.Purchased) {
                shop->Equip(item);
            } else if (item.Selectable && item.Purchased) {
                shop->Select(item);
            }
        }
    }
    // Both counters, so that no screen shows money that is gone.
    save->SendPlayerSoftCashEvent();
    save->SendPlayerHardCashEvent();
}

void NotEnoughSkulliesPopup::OnCloseNotEnoughMoney(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes && GUI3DManager::IsInitialized()) {
        GUI3DManager::Instance()->ExecuteTransition(HARD_CASH_SHOP_TRANSITION);
    }
}

void PurchasedItemPopup::OnActivated() {
    item = nullptr;
    GUI3DPopup* popup = GetComponent<GUI3DPopup>();
    if (popup == nullptr) {
        return;
    }
    item = ItemParam(popup->Params, 0);
    if (item) {
        PlacePopupIcon(*popup, *item);
    }
}

void SwitchShopToMoneyTab(std::string_view shopScreen, std::string_view moneyTab) {
    GUI3D* screen = GUI3DManager::IsInitialized() ? GUI3DManager::Instance()->GetGUI(shopScreen) : nullptr;
    auto* tabs = screen != nullptr ? screen->GetComponentInChildren<GUI3DTabControl>(Search::IncludeInactive) : nullptr;
    // A missing manager, screen or tab control all arrive here as null and end in one log line and
    // no switch.
    if (tabs == nullptr) {
        Log::Error("Can't find TabControl");
        return;
    }
    tabs->SwitchToTab(moneyTab);
}

}  // namespace vallundo
