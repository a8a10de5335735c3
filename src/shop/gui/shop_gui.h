#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/base/enum_names.h"

namespace vallundo {

class GUI3DTab;
class GUI3DTabControl;
struct GUI3DOnTabControlChangeEvent;

/// The shop screen's five tabs. Other screens open it on a tab, or on the tab of something that the player can buy.
class ShopGUI final : public ComponentSingletonGUI3D<ShopGUI> {
public:
    enum class ShopTab { None = -1, Characters = 0, Mounts = 1, Upgrades = 2, Boosts = 3, Worlds = 4 };
    static constexpr int TAB_COUNT = 5;

    Ref<GUI3DTabControl> tabControl;
    Ref<GUI3DTab> tabCharacters;
    Ref<GUI3DTab> tabMounts;
    Ref<GUI3DTab> tabUpgrades;
    Ref<GUI3DTab> tabBoosts;
    Ref<GUI3DTab> tabWorlds;

    void Describe(Fields& fields) override;

    /// Switches to the tab; with an item id, turns its list to the item's page and makes its tile pulse.
    void ShowTab(ShopTab tab, int shopItemId = -1);
    /// The first tab, in tab order, with something affordable in that currency; nothing changes when none has.
    void ShowTabWithSomethingToBuyInSkullies() { ShowFirstAffordable(true, false); }
    void ShowTabWithSomethingToBuyInBucks() { ShowFirstAffordable(false, true); }
    /// 0 for a tab without a badge.
    int GetItemsCountAvailableInTab(ShopTab tab, bool includeSoftCash, bool includeHardCash) const;

    GUI3DTab* Tab(ShopTab tab) const;

private:
    void ShowFirstAffordable(bool softCash, bool hardCash);
    void OnActivated() override;
    void Tick() override;
    void OnStateChanged(const std::string& state);
    void OnTabShown(const GUI3DOnTabControlChangeEvent& event);

    bool listening = false;
    std::string shownTab;
    std::string previousState;
    std::string tabBeforeBucksShop;  ///< The tab to come back to from a trip to the bucks shop; empty for none.
    bool backFromBucksShop = false;
};

ENUM_NAMES(ShopGUI::ShopTab, {None, "None"}, {Characters, "Characters"}, {Mounts, "Mounts"}, {Upgrades, "Upgrades"},
           {Boosts, "Boosts"}, {Worlds, "Worlds"});

}  // namespace vallundo
