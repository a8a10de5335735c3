/*
 * Lets the player go from a page of gear kinds to the list of one kind and back.
 * FilterTypePopulatePageSlider fills the page and hands each tile two pointers, the container of
 * the gear list and the page of kinds. On release a tile filters the container's slider by its own
 * tag and swaps the two views. SubsectionBackButtonEnabler swaps its own pair of views when the
 * back button is released, and ResetSubViewOnDisable does the same whenever it is activated.
 */
#include "shop/gui/gear_types.h"

#include "character/quality_manager.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_widgets.h"
#include "shop/gui/wardrobe.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(ItemsContainer);
REGISTER_COMPONENT(FilterTypePopulatePageSlider);
REGISTER_COMPONENT(FilterTypeSelectItem);
REGISTER_COMPONENT(SubsectionBackButtonEnabler);
REGISTER_COMPONENT(ResetSubViewOnDisable);
REGISTER_COMPONENT(EquippableShopItem);

void ItemsContainer::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
    fields.Add("ShopPageSlider", PageSlider);
}

ShopPageSlider* ItemsContainer::Slider() {
    if (!PageSlider) {
        PageSlider = GetComponent<ShopPageSlider>();
    }
    return PageSlider.Get();
}

void FilterTypePopulatePageSlider::Describe(Fields& fields) {
    fields.Add("ItemsContainer", Items);
    fields.Add("SelectType", SelectType);
    fields.Add("Type", Type);
}

void FilterTypePopulatePageSlider::GUI3DInit() {
    ShopPageSlider* slider = GetComponent<ShopPageSlider>();
    if (slider == nullptr || filled) {
        return;
    }
    // Set once a slider is found, so that a repeated init does not add the tiles twice, while one
    // that found no slider can still be made up for by a later init.
    filled = true;
    for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByType(Type)) {
        if (item->Enabled) {
            // The order and the exact pointer types are a contract with
            // FilterTypeSelectItem::Refresh, which checks index 0 for ItemsContainer* and index 1
            // for GUI3DObject*. With another type there, the tile would keep no target and its
            // release would do nothing or leave the page of kinds up.
            slider->AddItem(item, std::vector<std::any>{std::any(Items.Get()), std::any(SelectType.Get())});
        }
    }
}

void FilterTypePopulatePageSlider::GUI3DDestroy() {
    if (Shop::IsAvailable()) {
        Shop::Instance()->ClearListeners();
    }
}

// Hides the gear list on each activation, so that the view starts at the kinds even if a list was
// open when it was left.
void FilterTypePopulatePageSlider::OnActivated() {
    if (Items) {
        Items->SetVisible(false);
    }
}

void FilterTypeSelectItem::Describe(Fields& fields) {
    ShopPageSliderItem::Describe(fields);
    fields.Add("Type", Type);
}

// The kind is told by the tag. With a hat worn, the "Hat" tile gets that hat; with none worn, or
// with a tag not named here, it gets its own item. A new kind of gear needs a branch here to show
// what is worn.
std::shared_ptr<ItemInfo> FilterTypeSelectItem::ShownItem() const {
    if (!Item) {
        return nullptr;
    }
    Shop* shop = Shop::Instance();
    std::shared_ptr<ItemInfo> worn;
    const std::string& kind = Item->Tag;
    if (kind == "Snowboard") {
        worn = shop->GetCurrentSnowboard();
    } else if (kind == "Hat") {
        worn = shop->GetCurrentHat();
    } else if (kind == "Scarf") {
        worn = shop->GetCurrentScarf();
    } else if (kind == "Snowmobile") {
        worn = shop->GetCurrentSnowmobile();
    } else if (kind == "AirMount") {
        worn = shop->GetCurrentAirMount();
    } else if (kind == "Jetpack") {
        worn = shop->GetCurrentJetpack();
    }
    return worn ? worn : Item;
}

void FilterTypeSelectItem::Refresh() {
    if (!Item) {
        return;
    }
    // The search includes inactive children, so a badge that is hidden at the moment is still
    // updated. Type and Tag are set first, so that its Refresh works with this tile's kind.
    if (AvailableItems* badge = GetComponentInChildren<AvailableItems>(Search::IncludeInactive)) {
        badge->Type = Type;
        badge->Tag = Item->Tag;
        badge->Refresh();
    }
    if (Name) {
        Name->SetText(Item->Name);
    }
    SetIcon();
    if (OptionalParams.size() >= 2) {
        if (OptionalParams[0].type() == typeid(ItemsContainer*)) {
            items = std::any_cast<ItemsContainer*>(OptionalParams[0]);
        }
        if (OptionalParams[1].type() == typeid(GUI3DObject*)) {
            selectType = std::any_cast<GUI3DObject*>(OptionalParams[1]);
        }
    }
}

void FilterTypeSelectItem::InactivePage() {
    ShopPageSliderItem::InactivePage();
    SetIcon();
}

void FilterTypeSelectItem::RefreshAssets() {
    ShopPageSliderItem::RefreshAssets();
    SetIcon();
}

void FilterTypeSelectItem::SetIcon() {
    const std::shared_ptr<ItemInfo> shown = ShownItem();
    if (!Icon || !shown || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType low = globals.GetSkinType(shown->PictureGroup, shown->PictureName);
    const GUI3DSkinType high = globals.GetSkinType(shown->HdPictureGroup, shown->HdPictureName);
    // The HD skin is used when the device's quality allows it and the item has one; otherwise the
    // low one serves. The HD material is requested before the test for an unchanged skin, so that
    // happens even when the icon then stays as it is.
    const bool hd = QualityManager::HasHDIcons() && high != GUI3DSkinType::None;
    if (hd) {
        globals.LoadHDMaterial(high, low, false);
    }
    const GUI3DSkinType skin = hd ? high : low;
    if (skin == GUI3DSkinType::None || skin == Icon->Skin) {
        return;
    }
    Icon->InvertHorizontalUV = shown->InvertH;
    // Counts from the stored iconPosition and not from where the icon is now, so offsets do not
    // add up as the tile changes from one worn item to another.
    Icon->GetTransform().SetLocalPosition(
        iconPosition + Vec3(static_cast<float>(shown->OffsetX), static_cast<float>(shown->OffsetY), 0.0f));
    if (shown->Scale != 0) {
        // Percent to factor: 80 gives 0.8 across and down, while depth stays at 1.
        const float scale = static_cast<float>(shown->Scale) / 100.0f;
        Icon->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    ReleaseIcon(Icon);
    Icon->ObjectSize = Vec2();
    Icon->RefreshMaterial(skin, true);
}

void FilterTypeSelectItem::OnRelease() {
    if (!Item || !items) {
        return;
    }
    if (selectType) {
        selectType->SetVisible(false);
    }
    // The filter is set before the container is shown, so that it does not appear with the gear of
    // the kind chosen before.
    if (ShopPageSlider* slider = items->Slider()) {
        slider->SetFilter(Item->Tag);
    }
    items->SetVisible(true);
}

void SubsectionBackButtonEnabler::Describe(Fields& fields) {
    fields.Add("SubsectionBackButton", SubsectionBackButton);
    fields.Add("From", From);
    fields.Add("To", To);
}

void SubsectionBackButtonEnabler::OnActivated() {
    if (SubsectionBackButton) {
        SubsectionBackButton->ReleaseEvent.Add({this, &SubsectionBackButtonEnabler::OnRelease});
    }
}

// Undoes the subscription of OnActivated, so that the button acts on this sub-view just while the
// component is active.
void SubsectionBackButtonEnabler::OnDeactivated() {
    if (SubsectionBackButton) {
        SubsectionBackButton->ReleaseEvent.Remove({this, &SubsectionBackButtonEnabler::OnRelease});
    }
}

void SubsectionBackButtonEnabler::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups != nullptr && popups->CurrentPopup() != nullptr) {
        return;
    }
    // Marks the button's own actions as cancelled, so that this release leaves the sub-view and
    // not the screen. The button needs no null check, as this handler is subscribed through that
    // same button.
    SubsectionBackButton->CancelActions = true;
    ResetView();
}

void SubsectionBackButtonEnabler::ResetView() {
    if (From) {
        From->SetVisible(false);
    }
    if (To) {
        To->SetVisible(true);
    }
}

void ResetSubViewOnDisable::Describe(Fields& fields) {
    fields.Add("SubSection", SubSection);
}

// The reset comes on activation, whatever the class name suggests. It calls ResetView directly, so
// neither an open popup nor the back button has a say in it.
void ResetSubViewOnDisable::OnActivated() {
    if (SubSection) {
        SubSection->ResetView();
    }
}

}  // namespace vallundo
