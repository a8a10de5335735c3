/*
 * Drives the menu's daily offer and two pending-item popups. The offer button shows the current
 * sale or fetches a new one first; the sale is kept in SalesManager, from which the button, the
 * panel and the popup each read it on their own. The panel decides at activation whether there is
 * something to offer, and the popup fills in its texts and counts down. The other two components
 * pay out pending earnings when their popup appears, and announce a waiting versus match on the
 * main menu.
 */
#include "screens/menu/daily_events.h"

#include <fmt/format.h>

#include "challenges/gui/versus_multiplayer_gui.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/startup/host_adapters.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/offers/daily_offer.h"
#include "shop/catalog/item_info.h"
#include "shop/gui/shop_item.h"
#include "shop/incentives/priority_evaluators.h"
#include "shop/offers/sales_manager.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view SHEET = "DailyOffer";
constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";

const std::optional<DailyOfferInfo>& CurrentSale() {
    return SalesManager::Instance()->CurrentSale();
}

std::shared_ptr<ItemInfo> SaleItem() {
    const std::optional<DailyOfferInfo>& sale = CurrentSale();
    // Null without a sale, and also when the shop knows no item by the sale's id, so callers test
    // the item and not just the sale.
    return sale ? Shop::Instance()->GetItem(sale->itemId) : nullptr;
}

std::string Localized(std::string_view id) {
    GUI3DLocalization& localization = GUI3DLocalization::Instance();
    // The sheet is loaded on first use. An id it lacks comes back as BAD_TEXT and not as an empty
    // label.
    if (!localization.IsLoaded(SHEET)) {
        localization.Load(SHEET);
    }
    return std::string(localization.GetText(SHEET, id, BAD_TEXT));
}

std::string TwoDigits(int value) {
    return fmt::format("{:02}", value);
}

}  // namespace

REGISTER_COMPONENT(DailyEvents);
REGISTER_COMPONENT(DailyOfferButton);
REGISTER_COMPONENT(DailyOfferPanelEnabler);
REGISTER_COMPONENT(DailyOfferPopup);
REGISTER_COMPONENT(PendingEarningsPopup);
REGISTER_COMPONENT(PendingMatchesPopupShower);

// The offer button.

void DailyOfferButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("PanelTransition", PanelTransition);
}

void DailyOfferButton::OnRelease(const GUI3DOnReleaseEvent&) {
    const std::optional<DailyOfferInfo>& sale = CurrentSale();
    // Without a network there is nothing to fetch, so whatever sale is stored is shown, even an
    // expired one. With no stored sale the press then does nothing.
    if ((sale && !sale->HasExpired()) || !Network::IsReachable()) {
        ShowDailyOffer();
        return;
    }
    DailyOffer::GetOffer({this, &DailyOfferButton::OnGetOffer});
    // The waiting popup's own words are about a video, so it says what it waits for.
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("Processing", "Fetching today's offer...");
    }
}

void DailyOfferButton::OnGetOffer(bool success, const DailyOfferInfo& offer) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups != nullptr) {
        // The waiting popup is closed before the offer or the error takes its place.
        popups->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    if (success) {
        // Must be stored first, because ShowDailyOffer takes no offer and reads the sale back from
        // SalesManager.
        SalesManager::Instance()->SetDailyOffer(offer);
        ShowDailyOffer();
        return;
    }
    Shop::Instance()->RefreshItems();
    if (popups != nullptr) {
        popups->ShowPopup("Error", Localized("NoOfferError"));
    }
}

void DailyOfferButton::ShowDailyOffer() {
    const std::shared_ptr<ItemInfo> item = SaleItem();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (item == nullptr || popups == nullptr) {
        return;
    }
    GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType large = parameters.GetSkinType(item->HdPictureGroup, item->HdPictureName);
    const GUI3DSkinType small = parameters.GetSkinType(item->PictureGroup, item->PictureName);
    // The large picture is loaded before the popup that uses it as its icon is requested.
    parameters.LoadHDMaterial(large, small, true);
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = "DailyOffer";
    request.Icon = large;
    request.Callback = {this, &DailyOfferButton::OnCloseBuyPopup};
    request.Params = {item};
    popups->ShowPopup(request);
}

void DailyOfferButton::OnCloseBuyPopup(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes) {
        return;
    }
    if (IsInShopChallenge()) {
        return;
    }
    // The item is looked up again and must be marked as purchased, as a Yes alone does not prove
    // that the purchase went through. One that is both equippable and selectable is only equipped.
    const std::shared_ptr<ItemInfo> item = SaleItem();
    if (item == nullptr || !item->Purchased) {
        return;
    }
    if (item->Equippable) {
        Shop::Instance()->Equip(*item);
    } else if (item->Selectable) {
        Shop::Instance()->Select(*item);
    }
    if (PanelTransition) {
        PanelTransition->StartOutroTransition();
    }
}

// The offer panel.

void DailyOfferPanelEnabler::OnActivated() {
    if (!transition) {
        transition = GetComponent<GUI3DTransition>();
    }
    const std::optional<DailyOfferInfo>& sale = CurrentSale();
    // The panel is decided at each activation, also without a live sale or a shop: one left up over an expired sale
    // would offer what can no longer be had. A sale that runs out while the panel is up is fetched afresh by its
    // button. A sale on all items has no item of its own to offer, and its button would open nothing.
    const std::shared_ptr<ItemInfo> item = sale && Shop::IsAvailable() ? SaleItem() : nullptr;
    // The purchase test keeps an item the player already has from being offered again. Without a
    // transition this is false too, so the children are switched off before the early return
    // below.
    const bool offered = transition && sale && !sale->HasExpired() && item != nullptr && !item->Purchased;
    // A panel that stays away keeps its button from the pad too.
    for (Transform* child : GetTransform().Children()) {
        child->Object().SetActive(offered);
    }
    if (!transition) {
        return;
    }
    if (!offered) {
        // Disabled and reset, so that a panel shown at an earlier activation does not linger half
        // way through its animation.
        transition->TransitionEnabled = false;
        transition->Reset();
        return;
    }
    transition->TransitionEnabled = true;
    transition->StartIntroTransition();
}

// The offer popup.

void DailyOfferPopup::Describe(Fields& fields) {
    fields.Add("DiscountPercent", DiscountPercent);
    fields.Add("Price", Price);
    fields.Add("Expiration", Expiration);
}

void DailyOfferPopup::OnCreated() {
    // Read once at creation, since Tick needs two of them while counting down. The expiration text
    // keeps its {time} mark as a template.
    upgrade = Localized("Upgrade");
    getItem = Localized("GetItem");
    expiration = Localized("Expiration");
    offerExpired = Localized("OfferExpired");
}

void DailyOfferPopup::OnActivated() {
    if (!Popup) {
        Popup = GetComponent<GUI3DPopup>();
    }
    sale = CurrentSale();
    if (!sale) {
        return;
    }
    if (DiscountPercent) {
        DiscountPercent->SetText(fmt::format("{}%", sale->discount));
    }
    // If the item is unknown, the title, description and price stay as they were, but the
    // countdown still runs, since it needs only the sale.
    item = Shop::Instance()->GetItem(sale->itemId);
    if (item == nullptr) {
        return;
    }
    if (Popup) {
        if (Popup->Title) {
            Popup->Title->SetText(item->Name);
        }
        if (Popup->TextField) {
            Popup->TextField->SetText(item->Description);
        }
        Popup->SetOkText(item->Upgradeable > 0 ? upgrade : getItem);
    }
    if (Price) {
        Price->SetText(StringUtil::FormatNumbers(ShopBase::GetItemPrice(*item)));
    }
}

void DailyOfferPopup::Tick() {
    if (!Expiration || !sale) {
        return;
    }
    const TimeSpan left = sale->ExpireDate() - DateTime::UtcNow();
    const int seconds = left.Seconds();
    // The text is rebuilt when the seconds change and not on every frame.
    if (seconds == lastDiff) {
        return;
    }
    // Each part is tested, because a span of minus one minute has zero seconds. While time is
    // left, 3 hours, 7 minutes and 5 seconds read as 03:07:05.
    if (left.Hours() < 0 || left.Minutes() < 0 || seconds < 0) {
        Expiration->SetText(offerExpired);
        return;
    }
    const std::string time = TwoDigits(left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" + TwoDigits(seconds);
    Expiration->SetText(ReplaceAll(expiration, "{time}", time));
    lastDiff = seconds;
}

// Pending earnings.

void PendingEarningsPopup::Describe(Fields& fields) {
    fields.Add("Icon", Icon);
    fields.Add("Text", Text);
}

void PendingEarningsPopup::OnActivated() {
    // Showing the popup is what pays the player. The amount is displayed before it is cleared, and
    // the save comes last, so the new balance and the emptied pending sum are stored together. A
    // second activation finds 0 and adds nothing.
    GameData& data = *PlayerAccount::GameData();
    if (Icon) {
        Icon->ObjectSize = Vec2(0.0f);
        Icon->RefreshMaterial("Objects", data.PendingEarningHardCash ? "Hard_Cash_Icon" : "Soft_Cash_Icon");
    }
    if (Text) {
        Text->SetText(StringUtil::FormatNumbers(data.PendingEarning));
    }
    if (data.PendingEarningHardCash) {
        data.AddPlayerHardCash(data.PendingEarning);
    } else {
        data.AddPlayerSoftCash(data.PendingEarning);
    }
    data.PendingEarning = 0;
    data.PendingEarningHardCash = false;
    data.Save();
}

// The pending match.

void PendingMatchesPopupShower::Tick() {
    // This runs every frame, so the test for an earlier showing comes first and ends the work at
    // once after that.
    if (VersusPendingMatchAvailablePopup::ShownAtLeastOnce() || !SocialUtils::IsSocialLoggedIn() ||
        !VersusPendingMatchAvailableEvaluator::Evaluate() || !GUI3DManager::IsAvailable()) {
        return;
    }
    const GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // Waits for the plain main menu: during another screen or popup nothing is lost, and the next
    // frame tries again.
    if (transitions == nullptr || transitions->CurrentState() != "MainMenu" || popups == nullptr ||
        popups->IsShowingPopup()) {
        return;
    }
    popups->ShowPopup("VersusPendingMatchAvailable", {this, &PendingMatchesPopupShower::OnClose});
}

void PendingMatchesPopupShower::OnClose(GUI3DPopupResult result) {
    // The manager is checked again, because the answer arrives long after the tick that opened the
    // popup.
    if (result == GUI3DPopupResult::Yes && GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition("GoVersus");
    }
}

}  // namespace vallundo
