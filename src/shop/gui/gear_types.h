#pragma once

#include <string>

#include "shop/gui/shop_page_slider.h"

namespace vallundo {

class AvailableItems;

/// The page of a sub-view that holds a shop list.
class ItemsContainer final : public GUI3DObject {
public:
    Ref<ShopPageSlider> PageSlider;  ///< The list on the same object when not set.

    void Describe(Fields& fields) override;

    ShopPageSlider* Slider();
};

/// Fills the list of gear kinds on its object; a kind's tile opens the list of that kind's gear.
class FilterTypePopulatePageSlider final : public Component, public IGUI3DInit {
public:
    Ref<ItemsContainer> Items;    ///< The list of gear, shown once a kind is chosen.
    Ref<GUI3DObject> SelectType;  ///< The page of kinds, hidden meanwhile.
    std::string Type = "GearType";

    void Describe(Fields& fields) override;
    void GUI3DInit() override;
    void GUI3DDestroy() override;

private:
    void OnActivated() override;

    bool filled = false;
};

/// The tile of a gear kind: what is worn of it, its name, and a badge of what of it can be bought.
class FilterTypeSelectItem final : public ShopPageSliderItem {
public:
    std::string Type = "Gear";  ///< The catalog type that the badge counts.

    void Describe(Fields& fields) override;

    void Refresh() override;
    void OnRelease() override;
    /// Both show again what is worn now, which may have changed while the tile was away.
    void InactivePage() override;
    void RefreshAssets() override;

    /// The item whose picture the tile shows: what is worn of that kind, or the kind's own picture.
    std::shared_ptr<ItemInfo> ShownItem() const;

private:
    void SetIcon();

    Ref<ItemsContainer> items;
    Ref<GUI3DObject> selectType;
};

/// While its object is active, the screen's back button leaves the sub-view before it leaves the screen: From is
/// hidden and To shown. With a popup up, the button keeps its normal action.
class SubsectionBackButtonEnabler final : public Component {
public:
    Ref<GUI3DButton> SubsectionBackButton;
    Ref<GUI3DObject> From;
    Ref<GUI3DObject> To;

    void Describe(Fields& fields) override;

    void ResetView();

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

/// Opens its sub-view at the start each time it is shown.
class ResetSubViewOnDisable final : public Component {
public:
    Ref<SubsectionBackButtonEnabler> SubSection;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

/// Marks a shop item that can be worn; it has no behaviour of its own.
class EquippableShopItem final : public Component {
public:
    void Describe(Fields& /*fields*/) override {}
};

}  // namespace vallundo
