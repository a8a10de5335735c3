/*
 * Draws a shop tile from its item's record and turns a press on it into the right next step.
 * Refresh sets the parts common to all items, picks one of three looks (coming soon, owned, for
 * sale) and then adds the upgrade marks and the count. OnRelease follows the same record: an item
 * still to be bought opens the buy popup, while an owned one is worn, chosen, taken off or
 * explained. Popups answer through callbacks, which act on the shop and, after the buy popup,
 * redraw the tile. All of it depends on the item's flags, so a change to one look usually needs a
 * matching look at OnRelease.
 */
#include "shop/gui/shop_item.h"

#include <cmath>

#include "challenges/mob_mission_manager.h"
#include "character/quality_manager.h"
#include "core/startup/loader.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_popups.h"
#include "shop/offers/sales_manager.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(ShopItem);

namespace {

constexpr std::string_view SHOP_SHEET = "Shop";
constexpr std::string_view OFFLINE = "Internet connection unavailable";
constexpr int MOST_COUNTED = 99;  ///< From here on a count shows as "+".

// Missing elements are passed over here and in Write, so that one class can serve tile templates
// that carry different parts.
template <class T>
void Show(const Ref<T>& element, bool show) {
    if (element) {
        element->SetVisible(show);
    }
}

template <class T>
void Write(const Ref<T>& text, std::string_view value) {
    if (text) {
        text->SetText(value);
    }
}

std::string_view ShopText(std::string_view id, std::string_view fallback) {
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // The sheet is loaded on first use, so callers need not care whether the shop's texts are
    // there yet.
    if (!texts.IsLoaded(SHOP_SHEET)) {
        texts.Load(SHOP_SHEET);
    }
    return texts.GetText(SHOP_SHEET, id, fallback);
}

/// The skin of a bought upgrade step's mark.
GUI3DSkinType MarkSkin() {
    if (!GUI3DGlobalParameters::IsAvailable()) {
        return GUI3DSkinType::None;
    }
    return GUI3DGlobalParameters::Instance().GetSkinType("Shop", "Upgrade_Meter_On");
}

/// The difficulty choice after choosing a world, in the scenes that offer one.
void OfferDifficulty(GUI3DPopupManager& popups) {
    constexpr std::string_view SELECT_DIFFICULTY = "SelectDifficulty";
    if (popups.FindPopup(SELECT_DIFFICULTY) != nullptr) {
        popups.ShowPopup(SELECT_DIFFICULTY);
    }
}

/// Free by the catalog, not merely by the day's sale: only that is owned without being bought.
bool IsFree(const ItemInfo& item) {
    return item.GetPrice() == 0.0f;
}

// The HD picture needs both a group and a name; an item with only one of them keeps its ordinary
// picture.
bool UsesHdIcon(const ItemInfo& item) {
    return QualityManager::HasHDIcons() && !item.HdPictureGroup.empty() && !item.HdPictureName.empty();
}

}  // namespace

// True only in a level with an active mob mission; the main menu never counts, whatever the
// mission manager says. While it holds, tiles still show what is owned but let nothing be worn,
// taken off or chosen.
bool IsInShopChallenge() {
    if (Loader::GetLevel() == Loader::GetMainMenuLevelName()) {
        return false;
    }
    return MobMissionManager::IsAvailable() && MobMissionManager::Instance()->IsMobActive();
}

void ShopItem::Describe(Fields& fields) {
    ShopPageSliderItem::Describe(fields);
    fields.Add("CoinIcon", CoinIcon);
    fields.Add("HardCashIcon", HardCashIcon);
    fields.Add("PriceBackground", PriceBackground);
    fields.Add("HardCashPriceBackground", HardCashPriceBackground);
    fields.Add("UseBackground", UseBackground);
    fields.Add("UnequipBackground", UnequipBackground);
    fields.Add("SelectBackground", SelectBackground);
    fields.Add("EquippedBackground", EquippedBackground);
    fields.Add("SelectedBackground", SelectedBackground);
    fields.Add("Background", Background);
    fields.Add("ComingSoon", ComingSoon);
    fields.Add("EquippedFrame", EquippedFrame);
    fields.Add("SelectedFrame", SelectedFrame);
    fields.Add("PurchasedBackground", PurchasedBackground);
    fields.Add("Price", Price);
    fields.Add("HardCashPrice", HardCashPrice);
    fields.Add("Purchased", Purchased);
    fields.Add("MaxedOut", MaxedOut);
    fields.Add("ConsumableCount", ConsumableCount);
    fields.Add("Stamp", Stamp);
    fields.Add("PurchasedIcon", PurchasedIcon);
    fields.Add("Upgrades", Upgrades);
    fields.Add("UpgradeContainer", UpgradeContainer);
    fields.Add("UpgradeCounter", UpgradeCounter);
    fields.Add("ShopGUI", ShopGUI);
    fields.Add("MoneyTab", MoneyTab);
    fields.Add("ItemInfoPopup", ItemInfoPopup);
    fields.Add("BuyPopup", BuyPopup);
    fields.Add("NotEnoughMoneyPopup", NotEnoughMoneyPopup);
    fields.Add("Processing", Processing);
    fields.Add("Error", Error);
    fields.Add("ConfirmURL", ConfirmURL);
    fields.Add("BackTransition", BackTransition);
    fields.Add("ExecuteBackTransitionOnSelect", ExecuteBackTransitionOnSelect);
    fields.Add("EquipOnBuy", EquipOnBuy);
    fields.Add("DiscountIcon", DiscountIcon);
    fields.Add("PercentText", PercentText);
    fields.Add("OffText", OffText);
    fields.Add("FreeText", FreeText);
}

void ShopItem::Refresh() {
    if (!Item) {
        return;
    }
    const ItemInfo& item = *Item;
    // Cleared first, because the code below writes these labels and shows the badge only in some
    // cases, and a tile may still carry them from its last item.
    Write(UpgradeCounter, "");
    Write(FreeText, "");
    Show(DiscountIcon, false);

    // A locked item keeps its name hidden until it is enabled, worn or bought. One bought earlier
    // and disabled since still shows its name.
    const bool named = item.Enabled || item.Equipped || (shop && shop->HasPurchasedItem(item.Id));
    Write(Name, named ? std::string_view(item.Name) : std::string_view());
    SetIcon();
    Show(Button, true);

    // This test comes first, so an item marked as coming soon gets that look even when it is also
    // bought or free.
    if (item.ComingSoon) {
        Show(PurchasedIcon, false);
        Show(Background, true);
        Show(EquippedFrame, false);
        Show(EquippedBackground, false);
        Show(UseBackground, false);
        Show(UnequipBackground, false);
        Show(SelectBackground, false);
        Show(SelectedFrame, false);
        Show(SelectedBackground, false);
        Show(PriceBackground, false);
        Show(HardCashPriceBackground, false);
        Show(Price, false);
        Show(HardCashPrice, false);
        Show(ComingSoon, true);
    } else if (item.Purchased || (item.Enabled && IsFree(item))) {
        // An item that a sale makes free is still for sale: it is worn or chosen once it is taken.
        ShowOwned(item, IsInShopChallenge());
    } else {
        ShowForSale(item);
    }
    ShowUpgrades(item);
    ShowCount(item);
}

// A pooled tile draws one item after another, so each state also hides the markers that the other states show: a
// tile that drew a chosen world must not keep its frame when it next draws a worn hat or a hat for sale.
void ShopItem::ShowOwned(const ItemInfo& item, bool inChallenge) {
    Write(FreeText, ShopText("Free!", ""));
    // Being worn is tested before being chosen, so an item that is both draws as worn.
    if (item.Equippable && item.Equipped) {
        Show(PurchasedIcon, false);
        Show(Background, false);
        Show(EquippedBackground, true);
        // A worn item that can be taken off gets the take-off background; one that can't gets the
        // frame instead.
        Show(EquippedFrame, !item.Unequippable);
        Show(UnequipBackground, item.Unequippable);
        Show(UseBackground, false);
        Show(SelectBackground, false);
        Show(SelectedFrame, false);
        Show(SelectedBackground, false);
    } else if (item.Selectable && item.Selected) {
        Show(PurchasedIcon, false);
        Show(Background, false);
        Show(SelectedFrame, true);
        Show(SelectedBackground, true);
        Show(UseBackground, false);
        Show(SelectBackground, false);
        Show(EquippedFrame, false);
        Show(EquippedBackground, false);
        Show(UnequipBackground, false);
    } else {
        Show(PurchasedIcon, false);
        Show(Background, true);
        Show(EquippedFrame, false);
        Show(EquippedBackground, false);
        Show(UnequipBackground, false);
        Show(SelectedFrame, false);
        Show(SelectedBackground, false);
        // During a challenge neither offer is drawn, in line with OnRelease, which would refuse
        // both.
        Show(UseBackground, item.Equippable && !inChallenge);
        Show(SelectBackground, item.Selectable && !inChallenge);
    }
    Show(ComingSoon, false);
    Show(PriceBackground, false);
    Show(HardCashPriceBackground, false);
    Show(Price, false);
    Show(HardCashPrice, false);
    // This block has the last word on PurchasedIcon, whatever the branches above set. An
    // upgradeable item swaps the purchased marks for the MaxedOut label if the tile has one; a
    // free item gets no "purchased" label, as nobody paid for it.
    if (item.Upgradeable > 0 && MaxedOut) {
        Show(PurchasedIcon, false);
        Show(MaxedOut, true);
        Show(Purchased, false);
    } else {
        Show(PurchasedIcon, true);
        Show(MaxedOut, false);
        Show(Purchased, !IsFree(item));
    }
    Show(CoinIcon, false);
    Show(HardCashIcon, false);
}

void ShopItem::ShowForSale(const ItemInfo& item) {
    Show(PurchasedIcon, false);
    Show(ComingSoon, false);
    Show(Background, true);
    Show(EquippedFrame, false);
    Show(EquippedBackground, false);
    Show(UnequipBackground, false);
    Show(SelectedFrame, false);
    Show(SelectedBackground, false);
    Show(UseBackground, false);
    Show(SelectBackground, false);
    // An item that is not enabled shows no price and has no button to press.
    if (!item.Enabled) {
        Show(Button, false);
        Show(PriceBackground, false);
        Show(HardCashPriceBackground, false);
        Show(Price, false);
        Show(HardCashPrice, false);
        Show(HardCashIcon, true);
        Show(CoinIcon, true);
        return;
    }
    Show(Button, true);
    // Starts from the ordinary price elements and swaps in the bucks ones only where the tile has
    // them. A tile without HardCashPrice has Price hidden just below, but priceText still points
    // to it, so it is shown again and carries the bucks price.
    Ref<GUI3DObject> background = PriceBackground;
    Ref<GUI3DText> priceText = Price;
    if (item.HardCash) {
        Show(PriceBackground, false);
        Show(Price, false);
        if (HardCashPriceBackground) {
            background = HardCashPriceBackground;
        }
        if (HardCashPrice) {
            priceText = HardCashPrice;
        }
        // One currency icon: the skullies' one only stands in for a missing bucks' one.
        Show(CoinIcon, !HardCashIcon);
        Show(HardCashIcon, true);
    } else {
        Show(HardCashPriceBackground, false);
        Show(HardCashPrice, false);
        Show(CoinIcon, true);
        Show(HardCashIcon, false);
    }
    Show(background, true);
    Show(priceText, true);
    // Written after the element is chosen, so one line serves both currencies. This is the shop's
    // price for the item, while IsFree looks at the catalog price.
    Write(priceText, StringUtil::FormatNumbers(ShopBase::GetItemPrice(item)));
    Show(MaxedOut, false);
    Show(Purchased, false);

    const std::optional<DailyOfferInfo>& sale = SalesManager::Instance()->CurrentSale();
    // A sale of 0 % takes nothing off: it shows no badge.
    const bool onSale = sale && sale->itemId == item.Id && SalesManager::Instance()->DiscountOn(item.Id) > 0;
    // The badge needs all three of its elements; with one missing, the tile shows none of it.
    if (onSale && DiscountIcon && PercentText && OffText) {
        Show(DiscountIcon, true);
        // The manager is asked for the discount by item id; a value of 30 shows as "30%".
        PercentText->SetText(std::to_string(SalesManager::Instance()->DiscountOn(item.Id)) + "%");
        OffText->SetText(ShopText("off", "!BAD_TEXT!"));
    }
}

void ShopItem::ShowUpgrades(const ItemInfo& item) {
    if (item.Upgradeable < 1) {
        for (const Ref<GUI3DObject>& mark : Upgrades) {
            Show(mark, false);
        }
        Show(UpgradeContainer, false);
        return;
    }
    // A mark for each step bought. The marks past the item's steps are hidden too, since a pooled tile may have
    // drawn an item of more steps before. A tile may have fewer marks than the item has steps: what does not fit is
    // not drawn.
    const GUI3DSkinType lit = MarkSkin();
    for (std::size_t index = 0; index < Upgrades.size(); ++index) {
        const int step = static_cast<int>(index);
        // With 5 steps, 2 of them bought, and 6 marks on the tile, marks 0 and 1 show and marks 2
        // to 5 are hidden. The second test caps the marks at the item's own steps if the bought
        // count is ever higher.
        const bool bought = step < item.Upgrades && step < item.Upgradeable;
        Show(Upgrades[index], bought);
        if (Upgrades[index] && bought && lit != GUI3DSkinType::None) {
            Upgrades[index]->RefreshMaterial(lit);
        }
    }
    Show(UpgradeContainer, true);
    // The cast drops the fraction, and values below 2 write nothing: 2.5 gives "x2", while 1.9
    // becomes 1 and leaves the counter blank. Without a shop the value is 0, so it is blank as
    // well.
    const int value = shop ? static_cast<int>(shop->GetItemUpgradeVal(item.Id, 0.0f)) : 0;
    Write(UpgradeCounter, value > 1 && item.ShowCounter ? "x" + std::to_string(value) : std::string());
}

void ShopItem::ShowCount(const ItemInfo& item) {
    if (item.Consumable) {
        // A count of 98 shows as "x98" and 99 already as "+", which keeps the label to three
        // characters for counts from 0 up.
        Write(ConsumableCount, item.Count < MOST_COUNTED ? "x" + std::to_string(item.Count) : std::string("+"));
        Show(Stamp, true);
    } else {
        Write(ConsumableCount, "");
        Show(Stamp, false);
    }
}

GUI3DSkinType ShopItem::IconSkin(const ItemInfo& item, bool loadHd, bool popup) const {
    return ShopIconSkin(item, loadHd, popup);
}

// Picks the HD skin when the device and the item both have one, and falls back to the ordinary
// skin otherwise. The result is None when the global parameters are not available, so callers must
// be ready for it.
GUI3DSkinType ShopIconSkin(const ItemInfo& item, bool loadHd, bool popup) {
    if (!GUI3DGlobalParameters::IsAvailable()) {
        return GUI3DSkinType::None;
    }
    GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType low = globals.GetSkinType(item.PictureGroup, item.PictureName);
    if (!UsesHdIcon(item)) {
        return low;
    }
    const GUI3DSkinType high = globals.GetSkinType(item.HdPictureGroup, item.HdPictureName);
    if (high == GUI3DSkinType::None) {
        return low;
    }
    // loadHd decides only whether the material is requested, not which skin is returned: with it
    // off, the caller still gets the HD skin.
    if (loadHd) {
        globals.LoadHDMaterial(high, low, popup);
    }
    return high;
}

void ShopItem::SetIcon() {
    if (!Item || !Icon) {
        return;
    }
    const ItemInfo& item = *Item;
    const GUI3DSkinType skin = IconSkin(item, true, false);
    Icon->InvertHorizontalUV = item.InvertH;
    Icon->ObjectSize = Vec2();
    // Scale is in percent, with 0 standing for not set: 80 gives 0.8 and 0 gives 1.0.
    const float scale = item.Scale != 0 ? static_cast<float>(item.Scale) / 100.0f : 1.0f;
    Transform& transform = Icon->GetTransform();
    transform.SetLocalRotation(Euler(0.0f, 0.0f, static_cast<float>(item.Rotation)));
    transform.SetLocalScale(Vec3(scale));
    // Locked items show as silhouettes, on a material of their own.
    const bool lit = item.Enabled || item.Purchased;
    // Once a tile has asked for a material of its own it keeps it, also when a lit item follows;
    // the colour line below then turns the icon white again.
    Icon->DuplicateMaterial = Icon->DuplicateMaterial || !lit;
    Icon->color = lit ? Color::WHITE : Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (skin != GUI3DSkinType::None) {
        Icon->RefreshMaterial(skin, true);
    }
    // Counted from the authored position, not the present one, so that drawing the same item twice
    // does not shift the icon twice.
    transform.SetLocalPosition(iconPosition +
                               Vec3(static_cast<float>(item.OffsetX), static_cast<float>(item.OffsetY), 0.0f));
}

// Ending the pulse also puts the tile back to full size, so it does not come back stuck at some
// size in mid-pulse.
void ShopItem::OnInactivePage() {
    ShopPageSliderItem::OnInactivePage();
    SetIcon();
    DisableBlink();
}

void ShopItem::OnRefreshAssets() {
    if (Item) {
        SetIcon();
    }
}

void ShopItem::EnableBlink() {
    blinking = true;
    GetTransform().SetLocalScale(Vec3(1.0f));
}

// The scale is reset here because Tick stops touching it as soon as the flag is off.
void ShopItem::DisableBlink() {
    blinking = false;
    GetTransform().SetLocalScale(Vec3(1.0f));
}

// A triangle wave with a period of one second, between 0.875 and 1.125. At 3.0 s half is 0 and
// rise is 0, giving 0.875; at 3.5 s half is 0.25 and rise is 0.25, giving 1.125; at 3.75 s half is
// 0.375 and rise is 0.125, giving 1.0.
float ShopItem::PulseScale(float realTime) {
    const float half = (realTime - std::floor(realTime)) / 2.0f;
    const float rise = 0.25f - std::abs(half - 0.25f);
    return 0.875f + rise;
}

void ShopItem::Tick() {
    if (!blinking) {
        return;
    }
    // The scale comes from the clock alone, with no state per tile, so tiles that blink together
    // stay in step.
    const float scale = PulseScale(Time::RealTime());
    GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// The checks run from the most special case to the most general, and each one that applies ends
// the press. Their order matters: an item must be owned or free before the steps below can wear or
// choose it, and the info popup is left for what is neither equippable nor selectable.
void ShopItem::OnRelease() {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (!Item || !shop || popups == nullptr) {
        return;
    }
    ItemInfo& item = *Item;
    if (item.ComingSoon) {
        return;
    }
    // Tests the catalog price, as Refresh does, so an item that a sale makes free still goes
    // through the buy popup.
    if (!item.Purchased && !IsFree(item)) {
        GUI3DPopupManager::PopupQueue request;
        request.PopupType = BuyPopup;
        request.Text = item.Description;
        request.Title = item.Name;
        request.Icon = IconSkin(item, true, true);
        request.Callback = {this, &ShopItem::OnCloseBuyPopup};
        // std::any gives a value back only under the exact type that was stored. The cast
        // therefore stores a plain ShopPageSlider pointer instead of the reference wrapper, and
        // the popup must ask for these types in this order.
        request.Params = {std::any(Item), std::any(static_cast<ShopPageSlider*>(PageSlider))};
        popups->ShowPopup(request);
        return;
    }
    const bool inChallenge = IsInShopChallenge();
    // This tag ends in a message either way; the connection only decides which one.
    if (item.Tag == "OfferWall") {
        popups->ShowPopup(Error, Network::IsReachable() ? "Unsupported item!" : OFFLINE, "Error");
        return;
    }
    if (const MarketItemInfo* market = AsMarketItem(item); market != nullptr && market->IsReward()) {
        if (!Network::IsReachable()) {
            popups->ShowPopup(Error, OFFLINE, "Error");
            return;
        }
        // Posts need the social login, which this build does not have: only links pay. A post's steps would stop
        // after their date check, with the Processing popup left up for good.
        const bool isLink = item.Tag == MarketItemInfo::OPEN_URL_TAG;
        popups->ShowPopup(ConfirmURL, item.Description, item.Name, IconSkin(item, false, true),
                          isLink ? GUI3DPopupManager::OnCloseCallback{this, &ShopItem::OnConfirmURL}
                                 : GUI3DPopupManager::OnCloseCallback{});
        return;
    }
    if (item.Equippable) {
        if (item.Equipped) {
            // A worn item that can't be taken off, or any worn item during a challenge, ignores
            // the press.
            if (item.Unequippable && !inChallenge) {
                shop->Unequip(item, false);
            }
            return;
        }
        if (inChallenge) {
            return;
        }
        shop->Equip(item);
        AfterChoice();
        return;
    }
    if (item.Selectable) {
        if (inChallenge) {
            return;
        }
        if (item.Selected) {
            // A chosen item is let go if it allows that. A world that does not offers the
            // difficulty again, so the player can change it without choosing another world first.
            if (item.Unselectable) {
                shop->Unselect(item);
            } else if (item.Tag == "World") {
                OfferDifficulty(*popups);
            }
            return;
        }
        shop->Select(item);
        if (item.Tag == "World") {
            OfferDifficulty(*popups);
        }
        AfterChoice();
        return;
    }
    // Reached by owned or free items that can be neither worn nor chosen; an empty popup name
    // means that a press does nothing.
    if (!ItemInfoPopup.empty()) {
        GUI3DPopupManager::PopupQueue request;
        request.PopupType = ItemInfoPopup;
        request.Text = item.Description;
        request.Title = item.Name;
        request.Icon = IconSkin(item, true, false);
        request.Params = {std::any(Item)};
        popups->ShowPopup(request);
    }
}

// Called after something is put on or chosen, not after it is taken off, so that only a real
// choice leaves the screen.
void ShopItem::AfterChoice() {
    if (ExecuteBackTransitionOnSelect && GUI3DManager::IsInitialized()) {
        GUI3DManager::Instance()->ExecuteTransition(BackTransition);
    }
}

void ShopItem::OnCloseBuyPopup(GUI3DPopupResult result) {
    if (!Item || !shop) {
        return;
    }
    ItemInfo& item = *Item;
    // Yes alone does not prove that the purchase went through, so the branches below also check
    // Purchased before they put the item on. During a challenge the item is bought but not put on.
    if (result == GUI3DPopupResult::Yes && !IsInShopChallenge() && EquipOnBuy) {
        if (item.Equippable && item.Purchased) {
            shop->Equip(item);
            AfterChoice();
        } else if (item.Selectable && item.Purchased) {
            shop->Select(item);
            AfterChoice();
        }
    }
    // Runs for every answer, since an upgrade or a consumable changes the tile's marks or count
    // without being worn or chosen.
    Refresh();
}

void ShopItem::OnCloseNotEnoughMoney(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || !GUI3DManager::IsInitialized()) {
        return;
    }
    GUI3DManager& screens = *GUI3DManager::Instance();
    // The shop screen is brought up before its tab is switched, and is left alone if it is already
    // active.
    if (!screens.IsActive(ShopGUI)) {
        screens.Activate(ShopGUI, true, true);
    }
    SwitchShopToMoneyTab(ShopGUI, MoneyTab);
}

void ShopItem::OnConfirmURL(GUI3DPopupResult result) {
    // The item is looked at again when the popup closes, and anything other than a market item
    // ends the step here.
    const auto* market = Item ? AsMarketItem(*Item) : nullptr;
    if (result != GUI3DPopupResult::Yes || market == nullptr || !shop) {
        return;
    }
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        // Must be up before Purchase is called: OnPurchase closes the current popup, and that has
        // to be this one.
        popups->ShowPopup(Processing, "Your reward is on its way.");
    }
    const std::string& address = Shop::RewardPageAddress(*market);
    if (!address.empty()) {
        PlatformServices::OpenUrl(address);
    }
    shop->Purchase(Item->Id, {this, &ShopItem::OnPurchase});
}

void ShopItem::OnPurchase(ShopBase::PurchaseResult result, std::string_view error) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    switch (result) {
        case ShopBase::PurchaseResult::Ok:
            popups->CloseCurrentPopup(GUI3DPopupResult::Yes);
            break;
        case ShopBase::PurchaseResult::Cancel:
            popups->CloseCurrentPopup(GUI3DPopupResult::No);
            break;
        case ShopBase::PurchaseResult::Error:
            // The processing popup is closed before the error is shown; the other way round, the
            // close would take the error message away.
            popups->CloseCurrentPopup(GUI3DPopupResult::No);
            Log::Error("Purchase failed: {}", error);
            popups->ShowPopup(Error, "The operation could not be completed", "Error");
            break;
    }
}

}  // namespace vallundo
