#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui3d/controls/gui3d_pooled_page_slider.h"
#include "shop/catalog/item_info.h"

namespace vallundo {

class GUI3DButton;
class GUI3DText;
class Shop;
class ShopPage;
struct GUI3DOnReleaseEvent;

using ShopEntry = std::shared_ptr<ItemInfo>;

/// Whether a shop list shows the item now: what is hidden until owned, what is gone once owned, and rewards that
/// are not due yet. An item made for devices that this is not is also taken off offer.
bool IsShownInShop(ItemInfo& item);

/// The tags of a list's filter, parted by ';'; none for an empty filter.
std::vector<std::string_view> SplitTags(std::string_view filter);

/// The base of a shop tile: it follows the shop's refresh, equip and select events for its item, and hears its
/// button while its page is the current one. The shop's listeners of a tile go with the tile.
class ShopPageSliderItem : public GUI3DPooledPageSliderItem<ShopEntry, ShopPage> {
public:
    Ref<GUI3DText> Name;
    Ref<GUI3DObject> Icon;
    Ref<GUI3DButton> Button;

    void Describe(Fields& fields) override;

    void Create(const ShopEntry& item, const std::vector<std::any>& optionalParams, Slider* slider) override;
    void ActivePage() override;
    void InactivePage() override;

    virtual void OnRelease() {}
    virtual void OnEquip(ItemInfo& item) { RefreshIfMine(item); }
    virtual void OnUnequip(ItemInfo& item, bool /*equipNext*/) { RefreshIfMine(item); }
    virtual void OnSelect(ItemInfo& item) { RefreshIfMine(item); }
    virtual void OnUnselect(ItemInfo& item) { RefreshIfMine(item); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    Vec3 iconPosition;  ///< The icon's local position as authored.
    Ref<Shop> shop;

private:
    void ListenToShop();
    void RefreshIfMine(const ItemInfo& item);
    void OnButtonRelease(const GUI3DOnReleaseEvent& event);

    bool listening = false;
};

class ShopPage final : public GUI3DPooledPage<ShopEntry, ShopPage> {};

/// A paged list of catalog items that leaves out what the shop does not show now.
class ShopPageSlider final : public GUI3DPooledPageSlider<ShopEntry, ShopPage> {
public:
    bool CustomFilterVisibility(const ShopEntry& item) override { return item && IsShownInShop(*item); }
};

/// Fills the shop list on its object with the catalog items of one type, once its screen is set up, and keeps their
/// tiles in step with purchases.
class PopulatePooledPageSlider final : public Component, public IGUI3DInit {
public:
    std::string Type;
    std::string TagFilter;  ///< Tags parted by ';'; empty lists all.

    void Describe(Fields& fields) override;
    void GUI3DInit() override;
    void GUI3DDestroy() override;

    void Populate();
    bool HasItem(const ItemInfo& item) const;
    const ItemList& Items() const { return itemList; }

private:
    void OnActivated() override;
    void OnPurchase(ItemInfo& item, bool isPurchase);

    Ref<ShopPageSlider> pageSlider;
    Ref<Shop> shop;
    ItemList itemList;
};

}  // namespace vallundo
