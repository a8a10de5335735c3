/*
 * Puts the pictures of characters and gear on GUI icons, and lets the player ride or buy a
 * character from its tile. The panels read the shop's current choice each time they are activated,
 * and the gear panel gives its pictures back when it closes. A tap on a tile either equips the
 * character and goes back, or runs through a chain of popup callbacks: confirmation, purchase, or
 * the offer to get more money in the shop.
 */
#include "shop/gui/wardrobe.h"

#include "character/quality_manager.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_popups.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(Preferences);
REGISTER_COMPONENT(AvatarBigPicture);
REGISTER_COMPONENT(SelectCharacterPanel);
REGISTER_COMPONENT(AvatarItem);

// Both skins are looked up first, and the plain one is the fallback whenever the quality level has
// no HD icons or the HD name is unknown. If neither is found the icon keeps what it showed before.
void ShowItemIcon(GUI3DObject* icon, std::string_view hdGroup, std::string_view hdName, std::string_view group,
                  std::string_view name) {
    if (icon == nullptr || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType low = globals.GetSkinType(group, name);
    const GUI3DSkinType high = globals.GetSkinType(hdGroup, hdName);
    GUI3DSkinType shown = low;
    if (QualityManager::HasHDIcons() && high != GUI3DSkinType::None) {
        // The HD material has to be loaded before the icon is told to use it below.
        globals.LoadHDMaterial(high, low, false);
        shown = high;
    }
    if (shown == GUI3DSkinType::None) {
        return;
    }
    icon->ObjectSize = Vec2();
    icon->RefreshMaterial(shown, true);
    icon->RefreshUV();
}

// Only a volatile skin has its texture cleared; other skins are just taken off the icon.
void ReleaseIcon(const Ref<GUI3DObject>& icon) {
    if (!icon || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(icon->Skin);
    if (skin != nullptr && skin->IsVolatile) {
        GUI3DGlobalParameters::Instance().ClearVolatileTexture(skin);
    }
    // This comes last, because the lookup above needs the skin that the icon still has.
    icon->Skin = GUI3DSkinType::None;
}

namespace {

// A missing item leaves the icon untouched, so a caller that wants an empty picture has to ask for
// it.
void ShowItem(GUI3DObject* icon, const ItemInfo* item) {
    if (item != nullptr) {
        ShowItemIcon(icon, item->HdPictureGroup, item->HdPictureName, item->PictureGroup, item->PictureName);
    }
}

}  // namespace

void Preferences::Describe(Fields& fields) {
    fields.Add("AvatarIcon", AvatarIcon);
    fields.Add("SnowboardIcon", SnowboardIcon);
    fields.Add("HatIcon", HatIcon);
    fields.Add("ScarfIcon", ScarfIcon);
}

// The icons are filled on every activation, since OnDeactivated leaves them without a skin.
// Character and board have no empty picture: when one is missing, its icon is not changed.
void Preferences::OnActivated() {
    Shop* shop = Shop::Instance();
    ShowItem(AvatarIcon.Get(), shop->GetCurrentCharacter().get());
    ShowItem(SnowboardIcon.Get(), shop->GetCurrentSnowboard().get());
    if (const auto hat = shop->GetCurrentHat()) {
        ShowItem(HatIcon.Get(), hat.get());
    } else {
        ShowItemIcon(HatIcon.Get(), "HatsHDIcons", "Nohats", "Hats", "NoHats");
    }
    if (const auto scarf = shop->GetCurrentScarf()) {
        ShowItem(ScarfIcon.Get(), scarf.get());
    } else {
        ShowItemIcon(ScarfIcon.Get(), "ScarfsHDIcons", "NoScarf", "Scarfs", "NoScarfs");
    }
}

void Preferences::OnDeactivated() {
    ReleaseIcon(ScarfIcon);
    ReleaseIcon(HatIcon);
    ReleaseIcon(SnowboardIcon);
    ReleaseIcon(AvatarIcon);
}

void AvatarBigPicture::Describe(Fields& fields) {
    fields.Add("obj", obj);
}

// The group serves as the name too in the first lookup. The result is a GUI3DSkinType as a number,
// None when both lookups fail, and OnActivated then leaves the picture alone.
int AvatarBigPicture::SkinFor(const ItemInfo& character) {
    const GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    GUI3DSkinType skin = globals.GetSkinType(character.HdPictureGroup, character.HdPictureGroup);
    // A rider whose big picture is not named after its group would show none: its HD picture stands in.
    if (skin == GUI3DSkinType::None) {
        skin = globals.GetSkinType(character.HdPictureGroup, character.HdPictureName);
    }
    return static_cast<int>(skin);
}

void AvatarBigPicture::OnActivated() {
    // An object that was not set in the scene data is taken from this component's own scene
    // object.
    if (!obj) {
        obj = GetComponent<GUI3DObject>();
    }
    const std::shared_ptr<AvatarInfo> character = Shop::Instance()->GetCurrentCharacter();
    if (!obj || !character) {
        return;
    }
    const auto skin = static_cast<GUI3DSkinType>(SkinFor(*character));
    if (skin == GUI3DSkinType::None) {
        return;
    }
    obj->ObjectSize = Vec2();
    obj->RefreshMaterial(skin, true);
    obj->RefreshUV();
}

void SelectCharacterPanel::Describe(Fields& fields) {
    fields.Add("Characters", Characters);
    fields.Add("SelectType", SelectType);
}

// Nothing happens when the list is already closed, so the page of kinds then keeps the state it
// had.
void SelectCharacterPanel::OnActivated() {
    if (Characters && SelectType && Characters->Object().ActiveSelf()) {
        Characters->Object().SetActive(false);
        SelectType->Object().SetActive(true);
    }
}

void AvatarItem::Describe(Fields& fields) {
    PageSliderItem::Describe(fields);
    fields.Add("CoinIcon", CoinIcon);
    fields.Add("HardCashIcon", HardCashIcon);
    fields.Add("Price", Price);
    fields.Add("PriceContainer", PriceContainer);
    fields.Add("ShopGUI", ShopGUI);
    fields.Add("MoneyTab", MoneyTab);
    fields.Add("BuyPopup", BuyPopup);
    fields.Add("NotEnoughMoneyPopup", NotEnoughMoneyPopup);
}

// The base call comes first because Refresh does nothing without an Item.
void AvatarItem::Create(const std::shared_ptr<ItemInfo>& item, GUI3DPageSlider* slider) {
    PageSliderItem::Create(item, slider);
    Refresh();
}

// Runs when the tile is made and again after a purchase, so it sets each price part to shown or
// hidden and never relies on its former state.
void AvatarItem::Refresh() {
    if (!Item) {
        return;
    }
    // The tile is made from one template for every rider: nothing else writes its name and picture.
    if (Name) {
        Name->SetText(Item->Name);
    }
    if (Icon) {
        ShowItemIcon(Icon.Get(), Item->HdPictureGroup, Item->HdPictureName, Item->PictureGroup, Item->PictureName);
        Icon->GetTransform().SetLocalPosition(iconPosition);
    }
    const int price = ShopBase::GetItemPrice(*Item);
    // A price of 0 counts as not for sale: such a tile shows no price even when the character is
    // not owned yet.
    const bool forSale = !Item->Purchased && price != 0;
    if (forSale && Price) {
        Price->SetText(StringUtil::FormatNumbers(price));
    }
    if (Price) {
        Price->SetVisible(forSale);
    }
    // A tile without a bucks icon falls back to the coin. With one, a character for 5 bucks shows
    // "5" and that icon, and the coin is hidden.
    const bool bucks = Item->HardCash && HardCashIcon;
    if (PriceContainer) {
        PriceContainer->SetVisible(forSale);
    }
    if (CoinIcon) {
        CoinIcon->SetVisible(forSale && !bucks);
    }
    if (HardCashIcon) {
        HardCashIcon->SetVisible(forSale && bucks);
    }
}

// An owned character needs no popup manager, which is why the manager is tested only after that
// case. For the others nothing is paid here; the purchase waits for OnCloseBuyPopup.
void AvatarItem::OnRelease() {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (!Item) {
        return;
    }
    if (Item->Purchased) {
        Shop::Instance()->Equip(Item->Id);
        if (GUI3DManager::IsInitialized()) {
            GUI3DManager::Instance()->ExecuteTransition("Back");
        }
        return;
    }
    if (popups == nullptr) {
        return;
    }
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = BuyPopup;
    request.Text = Item->Description;
    request.Title = Item->Name;
    if (GUI3DGlobalParameters::IsAvailable()) {
        request.Icon = GUI3DGlobalParameters::Instance().GetSkinType(Item->PictureGroup, Item->PictureName);
    }
    request.Callback = {this, &AvatarItem::OnCloseBuyPopup};
    GUI3DPopup* popup = popups->ShowPopup(request);
    if (popup == nullptr) {
        return;
    }
    // The popup has no item to read: a rider sold for bucks must not show the skullies' coin, nor a boost's count.
    if (auto* buy = popup->GetComponent<vallundo::BuyPopup>()) {
        buy->ShowPrice(*Item);
    }
}

// Money is checked only after a Yes, so the confirmation also opens for a character that the
// player can't afford yet. Any other answer ends the chain.
void AvatarItem::OnCloseBuyPopup(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || !Item) {
        return;
    }
    Shop* shop = Shop::Instance();
    if (shop->CheckMoney(Item->Id)) {
        shop->Purchase(Item->Id);
    } else if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup(NotEnoughMoneyPopup, {this, &AvatarItem::OnCloseNotEnoughMoney});
    }
}

void AvatarItem::OnCloseNotEnoughMoney(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes && GUI3DManager::IsInitialized()) {
        // The tab is chosen in the callback, once the transition has ended, and not right after
        // this call.
        GUI3DManager::Instance()->ExecuteTransition("GoShop", {this, &AvatarItem::OnShopShown});
    }
}

void AvatarItem::OnShopShown(bool /*shown*/) {
    SwitchShopToMoneyTab(ShopGUI, MoneyTab);
}

}  // namespace vallundo
