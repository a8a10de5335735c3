/*
 * Decides which catalog items a shop list offers, fills the list and keeps its tiles in step with
 * the shop. Populating adds the items of one type that pass the tag filter; whether an added item
 * is visible is left to IsShownInShop, which the slider asks. Tiles follow shop events from
 * creation on, but their button only while their page is active. Tiles and list notice when their
 * shop is gone and then attach to the new one.
 */
#include "shop/gui/shop_page_slider.h"

#include "character/quality_manager.h"
#include "core/save/game_data.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(ShopPage);
REGISTER_COMPONENT(ShopPageSlider);
REGISTER_COMPONENT(PopulatePooledPageSlider);

namespace {

/// Whole days since a post, or 0 without a save.
int DaysSince(const DateTime& date) {
    const GameData* save = GameData::Instance();
    return save == nullptr ? 0 : (DateTime::Today() - date).Days();
}

}  // namespace

// The checks run in order and the first that applies decides. Besides answering, this clears
// Enabled on items made for other devices, and nothing here sets it back.
bool IsShownInShop(ItemInfo& item) {
    if (item.IsTegraItem) {
        if (QualityManager::IsTegra4()) {
            return true;
        }
        item.Enabled = false;
        return false;
    }
    if (item.IsBlackberryItem) {
        item.Enabled = false;
        return false;
    }
    if (const MarketItemInfo* market = AsMarketItem(item)) {
        if (market->Days >= 1) {
            const GameData* save = GameData::Instance();
            if (save == nullptr) {
                return false;
            }
            if (item.Tag == MarketItemInfo::TWITTER_TAG) {
                // Strictly more than the wait: with Days at 1, a post 1 day old gives 1 > 1 and
                // stays hidden, while one 2 days old gives 2 > 1 and shows.
                return DaysSince(save->LastTwitterDate) > market->Days;
            }
            if (item.Tag == MarketItemInfo::FACEBOOK_TAG) {
                return DaysSince(save->LastFacebookDate) > market->Days;
            }
            return false;
        }
        // Reached only with Days below 1, because every path of the block above returns.
        if (market->OneTime && item.Purchased) {
            Log::Info("Item: {} hide...", item.Name);
            return false;
        }
    }
    if (item.HiddenItem && !item.Purchased) {
        return false;
    }
    return !(item.IsValuePack && item.Purchased);
}

// The views point into the text behind the filter, so that text must outlive the result. Empty
// tags are kept: "a;b" gives a and b, while "a;" gives a and an empty tag, because start reaches
// 2, which still equals the size.
std::vector<std::string_view> SplitTags(std::string_view filter) {
    std::vector<std::string_view> tags;
    for (std::size_t start = 0; !filter.empty() && start <= filter.size();) {
        const std::size_t cut = std::min(filter.find(';', start), filter.size());
        tags.push_back(filter.substr(start, cut - start));
        start = cut + 1;
    }
    return tags;
}

void ShopPageSliderItem::Describe(Fields& fields) {
    GUI3DPooledPageSliderItem::Describe(fields);
    fields.Add("Name", Name);
    fields.Add("Icon", Icon);
    fields.Add("Button", Button);
}

void ShopPageSliderItem::OnCreated() {
    GUI3DPooledPageSliderItem::OnCreated();
    ListenToShop();
    if (Icon) {
        iconPosition = Icon->GetTransform().LocalPosition();
    }
}

void ShopPageSliderItem::ListenToShop() {
    shop = Shop::Instance();
    shop->AddRefreshEventListener({this, &ShopPageSliderItem::Refresh});
    shop->AddEquipEventListener({this, &ShopPageSliderItem::OnEquip});
    shop->AddUnequipEventListener({this, &ShopPageSliderItem::OnUnequip});
    shop->AddSelectEventListener({this, &ShopPageSliderItem::OnSelect});
    shop->AddUnselectEventListener({this, &ShopPageSliderItem::OnUnselect});
}

// Mirrors ListenToShop: a listener added there needs its removal here, or the shop would keep
// calling a destroyed tile. If the shop went first, there is nothing to remove.
void ShopPageSliderItem::OnDestroyed() {
    if (shop) {
        shop->RemoveRefreshEventListener({this, &ShopPageSliderItem::Refresh});
        shop->RemoveEquipEventListener({this, &ShopPageSliderItem::OnEquip});
        shop->RemoveUnequipEventListener({this, &ShopPageSliderItem::OnUnequip});
        shop->RemoveSelectEventListener({this, &ShopPageSliderItem::OnSelect});
        shop->RemoveUnselectEventListener({this, &ShopPageSliderItem::OnUnselect});
    }
    GUI3DPooledPageSliderItem::OnDestroyed();
}

void ShopPageSliderItem::Create(const ShopEntry& item, const std::vector<std::any>& optionalParams, Slider* slider) {
    GUI3DPooledPageSliderItem::Create(item, optionalParams, slider);
    // Erasing the progress makes a new shop; the tile serves that one from then on.
    if (!shop) {
        ListenToShop();
    }
    Tag = item ? item->Tag : std::string();
    if (item) {
        // Named for its item, so that a log line or a script can point at it.
        Object().SetName("Item" + std::to_string(item->Id));
    }
}

void ShopPageSliderItem::ActivePage() {
    GUI3DPooledPageSliderItem::ActivePage();
    // The flag keeps a repeated activation from adding the handler twice, which would run
    // OnRelease twice for one tap.
    if (Button && !listening) {
        Button->ReleaseEvent.Add({this, &ShopPageSliderItem::OnButtonRelease});
        listening = true;
    }
}

void ShopPageSliderItem::InactivePage() {
    GUI3DPooledPageSliderItem::InactivePage();
    if (Button && listening) {
        Button->ReleaseEvent.Remove({this, &ShopPageSliderItem::OnButtonRelease});
    }
    listening = false;
}

// Each tile hears the shop's events for all items, so it compares by Id and ignores the rest.
void ShopPageSliderItem::RefreshIfMine(const ItemInfo& item) {
    if (Item && Item->Id == item.Id) {
        Refresh();
    }
}

void ShopPageSliderItem::OnButtonRelease(const GUI3DOnReleaseEvent& /*event*/) {
    OnRelease();
}

void PopulatePooledPageSlider::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("TagFilter", TagFilter);
}

void PopulatePooledPageSlider::GUI3DInit() {
    shop = Shop::Instance();
    // Removing first keeps a single handler however often this runs; OnActivated calls it again
    // for a new shop.
    shop->PurchaseSuccessEvent.Remove({this, &PopulatePooledPageSlider::OnPurchase});
    shop->PurchaseSuccessEvent.Add({this, &PopulatePooledPageSlider::OnPurchase});
    Populate();
}

void PopulatePooledPageSlider::OnActivated() {
    // The shop that filled the list is gone with the erased progress: the list shows the new shop's items.
    if (pageSlider && !shop) {
        // Emptied first, because Populate only adds: the old shop's entries would stay beside the
        // new ones.
        pageSlider->Clear();
        GUI3DInit();
        // Laid out again through the filter of a sub-view that was left open.
        pageSlider->RefreshItemsList();
    }
}

void PopulatePooledPageSlider::GUI3DDestroy() {
    if (!shop) {
        return;
    }
    shop->ClearListeners();
    shop->PurchaseSuccessEvent.Remove({this, &PopulatePooledPageSlider::OnPurchase});
}

void PopulatePooledPageSlider::Populate() {
    pageSlider = GetComponent<ShopPageSlider>();
    if (!pageSlider || !shop) {
        return;
    }
    // This keeps the whole type, also what the loop below leaves out, so HasItem answers for the
    // type and not for the tag filter.
    itemList = shop->GetItemsByType(Type);
    const std::vector<std::string_view> tags = SplitTags(TagFilter);
    for (const std::shared_ptr<ItemInfo>& item : itemList) {
        const MarketItemInfo* market = AsMarketItem(*item);
        if (market != nullptr && market->OneTime && item->Purchased) {
            continue;
        }
        if (!tags.empty() && std::ranges::find(tags, item->Tag) == tags.end()) {
            continue;
        }
        pageSlider->AddItem(item, std::string_view(item->Tag));
    }
}

bool PopulatePooledPageSlider::HasItem(const ItemInfo& item) const {
    return std::ranges::any_of(itemList, [&item](const ShopEntry& listed) { return listed->Id == item.Id; });
}

void PopulatePooledPageSlider::OnPurchase(ItemInfo& item, bool /*isPurchase*/) {
    if (!pageSlider) {
        return;
    }
    const MarketItemInfo* market = AsMarketItem(item);
    // One-time offers and timed rewards can drop out of view once bought, so the list is filtered
    // again rather than one tile redrawn.
    if (market != nullptr && (market->OneTime || market->Days > 0)) {
        if (HasItem(item)) {
            pageSlider->RefreshItemsList();
        }
        return;
    }
    pageSlider->RefreshItem(item.shared_from_this());
}

}  // namespace vallundo
