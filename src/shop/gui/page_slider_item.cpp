/*
 * Fills a plain page slider with a tile for each catalog item that passes its filters, and keeps
 * the tiles in step with the shop. PopulatePageSlider makes the tiles when its screen is set up:
 * it copies the template, gives the copy its item and then hooks it to the shop. From then on a
 * tile redraws on the shop's refresh, equip and take-off events, and a press of its button ends in
 * OnRelease, which a derived tile fills in. Purchases take another path: the populator hears them,
 * and either removes the bought item's tile or passes the news on to it.
 */
#include "shop/gui/page_slider_item.h"

#include <algorithm>

#include "core/save/game_data.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_page_slider.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "shop/gui/shop_page_slider.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(PopulatePageSlider);

void PageSliderItem::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
    fields.Add("Name", Name);
    fields.Add("Icon", Icon);
    fields.Add("Button", Button);
}

// Remembers where the icon sits before an item moves it, so that a derived tile can count each
// offset from the authored place instead of from the last one.
void PageSliderItem::OnCreated() {
    GUI3DObject::OnCreated();
    if (Icon) {
        iconPosition = Icon->GetTransform().LocalPosition();
    }
}

// A null item is accepted and leaves the tag empty and the object's name as it was.
void PageSliderItem::Create(const std::shared_ptr<ItemInfo>& item, GUI3DPageSlider* slider) {
    Item = item;
    PageSlider = slider;
    Tag = item ? item->Tag : std::string();
    if (item) {
        // Named for its item, so that a log line or a script can point at it.
        Object().SetName("Item" + std::to_string(item->Id));
    }
}

void PageSliderItem::OnActivated() {
    GUI3DObject::OnActivated();
    // Erasing the progress makes a new shop, with records of its own: the tile follows that one.
    if (followsShop && !shop) {
        Shop& current = *Shop::Instance();
        // The record with the same id replaces the old shop's one. When the new shop has no such
        // id, the tile keeps the record it holds.
        if (std::shared_ptr<ItemInfo> fresh = Item ? current.GetItem(Item->Id) : nullptr) {
            Item = std::move(fresh);
        }
        ListenTo(current);
    }
    // The flag keeps a single handler on the button, however often the tile is activated.
    if (Button && !listening) {
        Button->ReleaseEvent.Add({this, &PageSliderItem::OnButtonRelease});
        listening = true;
    }
    Refresh();
}

// Only the button goes quiet here. The shop's listeners stay until the tile is destroyed, so a
// hidden tile still follows its item.
void PageSliderItem::OnDeactivated() {
    if (Button && listening) {
        Button->ReleaseEvent.Remove({this, &PageSliderItem::OnButtonRelease});
    }
    listening = false;
}

// Lets go of the shop it held first, so that a second call does not register the tile twice.
// followsShop stays set when the shop reference empties; the two together tell OnActivated to look
// for the new shop.
void PageSliderItem::ListenTo(Shop& owner) {
    StopListening();
    shop = &owner;
    followsShop = true;
    owner.AddRefreshEventListener({this, &PageSliderItem::Refresh});
    owner.AddEquipEventListener({this, &PageSliderItem::OnEquip});
    owner.AddUnequipEventListener({this, &PageSliderItem::OnUnequip});
}

void PageSliderItem::StopListening() {
    if (shop) {
        shop->RemoveRefreshEventListener({this, &PageSliderItem::Refresh});
        shop->RemoveEquipEventListener({this, &PageSliderItem::OnEquip});
        shop->RemoveUnequipEventListener({this, &PageSliderItem::OnUnequip});
    }
    shop = nullptr;
}

void PageSliderItem::OnDestroyed() {
    StopListening();
    GUI3DObject::OnDestroyed();
}

void PageSliderItem::OnEquip(ItemInfo& item) {
    RefreshIfMine(item);
}

void PageSliderItem::OnUnequip(ItemInfo& item, bool /*equipNext*/) {
    RefreshIfMine(item);
}

// The shop announces every item's change to each listening tile, so a tile picks out its own. It
// compares ids, not addresses, since a new shop has other records for the same items.
void PageSliderItem::RefreshIfMine(const ItemInfo& item) {
    if (Item && Item->Id == item.Id) {
        Refresh();
    }
}

void PageSliderItem::OnButtonRelease(const GUI3DOnReleaseEvent& /*event*/) {
    OnRelease();
}

void PopulatePageSlider::Describe(Fields& fields) {
    fields.Add("ShopItemTemplate", ShopItemTemplate);
    fields.Add("Type", Type);
    fields.Add("TagFilter", TagFilter);
    fields.Add("transition", transition);
    fields.Add("ItemScale", ItemScale);
}

void PopulatePageSlider::GUI3DInit() {
    shop = Shop::Instance();
    // Taken off before it is added, so that setting the screen up again does not make one purchase
    // arrive twice.
    shop->PurchaseSuccessEvent.Remove({this, &PopulatePageSlider::OnPurchase});
    shop->PurchaseSuccessEvent.Add({this, &PopulatePageSlider::OnPurchase});
    Populate();
    if (transition && !listeningToTransition) {
        transition->TransitionStartEvent.Add({this, &PopulatePageSlider::OnTransitionStart});
        listeningToTransition = true;
    }
}

void PopulatePageSlider::GUI3DDestroy() {
    if (transition && listeningToTransition) {
        transition->TransitionStartEvent.Remove({this, &PopulatePageSlider::OnTransitionStart});
    }
    listeningToTransition = false;
    if (!shop) {
        return;
    }
    shop->ClearListeners();
    shop->PurchaseSuccessEvent.Remove({this, &PopulatePageSlider::OnPurchase});
}

// The pages are laid out again only for an intro, and only while the slider's object is really
// showing; an outro leaves them as they are.
void PopulatePageSlider::OnTransitionStart(const GUI3DOnTransitionStartEvent& /*event*/) {
    if (transition && transition->CurrentState == GUI3DTransition::States::Intro && Object().ActiveInHierarchy() &&
        pageSlider) {
        pageSlider->ResetVisibility();
    }
}

void PopulatePageSlider::Populate() {
    if (!ShopItemTemplate || ShopItemTemplate->GetComponent<PageSliderItem>() == nullptr) {
        return;
    }
    pageSlider = GetComponent<GUI3DPageSlider>();
    if (!pageSlider || !shop) {
        return;
    }
    const ItemList listed = shop->GetItemsByType(Type);
    if (listed.empty()) {
        return;
    }
    const std::vector<std::string_view> tags = SplitTags(TagFilter);
    // Slots match the shop's list by index. With three listed items of which the second is
    // skipped, slots 0 and 2 hold tiles and slot 1 stays empty, so readers must test each slot.
    items.assign(listed.size(), Ref<PageSliderItem>());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::shared_ptr<ItemInfo>& item = listed[i];
        const MarketItemInfo* market = AsMarketItem(*item);
        // A one-time market item that is already bought has nothing left to offer, and a disabled
        // one is not listed.
        if ((market != nullptr && market->OneTime && item->Purchased) || !item->Enabled) {
            continue;
        }
        // The tag must equal one of the filter's tags in full; with no tags in the filter, this
        // test passes all items.
        if (!tags.empty() && std::ranges::find(tags, item->Tag) == tags.end()) {
            continue;
        }
        PageSliderItem* tile = CreateShopItem(item);
        if (tile == nullptr) {
            continue;
        }
        tile->GetTransform().SetLocalScale(ItemScale);
        pageSlider->AddItem(*tile);
        items[i] = tile;
    }
}

PageSliderItem* PopulatePageSlider::CreateShopItem(const std::shared_ptr<ItemInfo>& item) {
    if (!ShopItemTemplate || !pageSlider) {
        return nullptr;
    }
    return CreatePageSliderItem(item, *ShopItemTemplate, *pageSlider);
}

PageSliderItem* PopulatePageSlider::CreatePageSliderItem(const std::shared_ptr<ItemInfo>& item,
                                                         const SceneObject& templateObject, GUI3DPageSlider& slider) {
    SceneObject& copy = Instantiate(templateObject, &slider.GetTransform());
    auto* tile = copy.GetComponent<PageSliderItem>();
    // A template without the tile component would leave a stray object in the slider, so the copy
    // is destroyed again.
    if (tile == nullptr) {
        Destroy(&copy);
        return nullptr;
    }
    // The item is set before the tile listens, so that the first shop event finds it in place.
    tile->Create(item, &slider);
    if (shop) {
        tile->ListenTo(*shop);
    }
    return tile;
}

PageSliderItem* PopulatePageSlider::TileOf(int id) const {
    for (const Ref<PageSliderItem>& tile : items) {
        if (tile && tile->Item && tile->Item->Id == id) {
            return tile.Get();
        }
    }
    return nullptr;
}

void PopulatePageSlider::OnPurchase(ItemInfo& item, bool /*isPurchase*/) {
    if (items.empty() || !pageSlider) {
        return;
    }
    PageSliderItem* tile = TileOf(item.Id);
    const MarketItemInfo* market = AsMarketItem(item);
    // A one-time item can't be bought again, so its tile leaves the slider instead of being
    // redrawn.
    if (market != nullptr && market->OneTime) {
        if (tile != nullptr) {
            pageSlider->RemoveItem(*tile);
        }
        Log::Info("Removing item");
        return;
    }
    if (market != nullptr && market->Days > 0) {
        // Days since the last visit that the save records for this tag; 0 without a save or for
        // another tag. With Days at 3 and a visit today, 3 >= 0 holds and the tile goes; with a
        // visit five days back, 3 >= 5 fails and the tile is redrawn.
        int days = 0;
        if (const GameData* save = GameData::Instance()) {
            if (item.Tag == MarketItemInfo::TWITTER_TAG) {
                days = (DateTime::Today() - save->LastTwitterDate).Days();
            } else if (item.Tag == MarketItemInfo::FACEBOOK_TAG) {
                days = (DateTime::Today() - save->LastFacebookDate).Days();
            }
        }
        if (market->Days >= days) {
            if (tile != nullptr) {
                pageSlider->RemoveItem(*tile);
            }
            return;
        }
    }
    if (tile != nullptr) {
        tile->OnPurchase();
    }
}

}  // namespace vallundo
