#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gui3d_init.h"
#include "gui3d/gui3d_object.h"
#include "shop/catalog/item_info.h"

namespace vallundo {

class GUI3DButton;
class GUI3DPageSlider;
class GUI3DText;
class GUI3DTransition;
class Shop;
struct GUI3DOnReleaseEvent;
struct GUI3DOnTransitionStartEvent;

/// The base of a tile made for a plain page slider: it holds its item, hears its button while it is active, and
/// redraws when its item is worn or taken off. The shop's listeners of a tile go with the tile.
class PageSliderItem : public GUI3DObject {
public:
    std::shared_ptr<ItemInfo> Item;
    Ref<GUI3DPageSlider> PageSlider;
    Ref<GUI3DText> Name;
    Ref<GUI3DObject> Icon;
    Ref<GUI3DButton> Button;

    void Describe(Fields& fields) override;

    virtual void Create(const std::shared_ptr<ItemInfo>& item, GUI3DPageSlider* slider);
    virtual void Refresh() {}
    virtual void OnRelease() {}
    virtual void OnPurchase() {}
    virtual void OnEquip(ItemInfo& item);
    virtual void OnUnequip(ItemInfo& item, bool equipNext);

    /// Follows the shop's refresh, equip and take-off events until the tile goes.
    void ListenTo(Shop& shop);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    Vec3 iconPosition;  ///< The icon's local position as authored.

private:
    void OnButtonRelease(const GUI3DOnReleaseEvent& event);
    void RefreshIfMine(const ItemInfo& item);
    void StopListening();

    Ref<Shop> shop;
    bool followsShop = false;  ///< It has listened to a shop, and follows the shop that replaces it.
    bool listening = false;
};

/// Fills the plain page slider on its object with tiles of the catalog items of one type, made from a template, once
/// its screen is set up; a purchase redraws the bought item's tile.
class PopulatePageSlider final : public Component, public IGUI3DInit {
public:
    Ref<SceneObject> ShopItemTemplate;  ///< Carries a PageSliderItem.
    std::string Type;
    std::string TagFilter;            ///< Tags parted by ';'; empty lists all.
    Ref<GUI3DTransition> transition;  ///< Whose intro lays the pages out again.
    Vec3 ItemScale{1.0f, 1.0f, 1.0f};

    void Describe(Fields& fields) override;
    void GUI3DInit() override;
    void GUI3DDestroy() override;

    void Populate();
    PageSliderItem* CreateShopItem(const std::shared_ptr<ItemInfo>& item);
    PageSliderItem* CreatePageSliderItem(const std::shared_ptr<ItemInfo>& item, const SceneObject& templateObject,
                                         GUI3DPageSlider& slider);
    /// One slot per listed item; skipped items leave theirs empty.
    const std::vector<Ref<PageSliderItem>>& Tiles() const { return items; }

private:
    void OnPurchase(ItemInfo& item, bool isPurchase);
    void OnTransitionStart(const GUI3DOnTransitionStartEvent& event);
    PageSliderItem* TileOf(int id) const;

    std::vector<Ref<PageSliderItem>> items;
    Ref<GUI3DPageSlider> pageSlider;
    Ref<Shop> shop;
    bool listeningToTransition = false;
};

}  // namespace vallundo
