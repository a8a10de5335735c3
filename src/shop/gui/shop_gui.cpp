/*
 * Opens the shop on a wanted tab and brings the player back to the tab that a trip to the bucks
 * shop interrupted. Two events feed the way back: the tab control reports the tab shown, and the
 * transition manager reports each change of screen state. OnStateChanged only notes that a return
 * is due; Tick makes the switch once the tab control has an active tab. Tabs are remembered and
 * switched to by the name of their object.
 */
#include "shop/gui/shop_gui.h"

#include <utility>

#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "shop/gui/shop_item.h"
#include "shop/gui/shop_widgets.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(ShopGUI);

namespace {

constexpr std::string_view SHOP_STATE = "Shop";
constexpr std::string_view BUCKS_SHOP_STATE = "HardCashShop";

}  // namespace

void ShopGUI::Describe(Fields& fields) {
    fields.Add("tabControl", tabControl);
    fields.Add("tabCharacters", tabCharacters);
    fields.Add("tabMounts", tabMounts);
    fields.Add("tabUpgrades", tabUpgrades);
    fields.Add("tabBoosts", tabBoosts);
    fields.Add("tabWorlds", tabWorlds);
}

void ShopGUI::OnActivated() {
    // The handler stays for the screen's life, as the screen is left and entered again.
    GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions();
    // Both handlers go on together, or neither does; while the manager or the tab control is
    // missing, the next activation tries again.
    if (!listening && transitions != nullptr && tabControl) {
        transitions->OnChangeState.Add({this, &ShopGUI::OnStateChanged});
        tabControl->TabControlChangeEvent.Add({this, &ShopGUI::OnTabShown});
        listening = true;
    }
}

void ShopGUI::OnTabShown(const GUI3DOnTabControlChangeEvent& event) {
    if (event.ActiveTab) {
        shownTab = event.ActiveTab->Object().Name();
    }
}

void ShopGUI::OnStateChanged(const std::string& state) {
    // The tab control starts each showing on its first tab; a trip to the bucks shop, which the shop's own
    // prices send the player on, comes back to the tab it left.
    if (state == BUCKS_SHOP_STATE) {
        // Only a step straight from the shop saves the tab. A repeated report of the bucks state
        // finds itself as the previous state and leaves the saved tab alone.
        if (previousState == SHOP_STATE) {
            tabBeforeBucksShop = shownTab;
        }
        previousState = state;
        return;
    }
    previousState = state;
    // A return counts only with a saved tab: from the shop on "tabBoosts" to the bucks shop and
    // back gives true. Going on to another state instead gives false and drops the tab, so a later
    // visit starts afresh.
    backFromBucksShop = state == SHOP_STATE && !tabBeforeBucksShop.empty();
    if (!backFromBucksShop) {
        tabBeforeBucksShop.clear();
    }
}

void ShopGUI::Tick() {
    if (!backFromBucksShop || !tabControl || tabControl->ActiveTab() == nullptr) {
        return;
    }
    // The flag and the name are both cleared with the switch, so one trip leads to one switch, and
    // the player can then change tabs freely.
    backFromBucksShop = false;
    tabControl->SwitchToTab(std::exchange(tabBeforeBucksShop, {}));
}

GUI3DTab* ShopGUI::Tab(ShopTab tab) const {
    switch (tab) {
        case ShopTab::Characters:
            return tabCharacters.Get();
        case ShopTab::Mounts:
            return tabMounts.Get();
        case ShopTab::Upgrades:
            return tabUpgrades.Get();
        case ShopTab::Boosts:
            return tabBoosts.Get();
        case ShopTab::Worlds:
            return tabWorlds.Get();
        case ShopTab::None:
            break;
    }
    return nullptr;
}

void ShopGUI::ShowTab(ShopTab tab, int shopItemId) {
    GUI3DTab* target = Tab(tab);
    if (!tabControl || target == nullptr) {
        return;
    }
    tabControl->SwitchToTab(target->Object().Name());
    // The tab is already switched here, so an item that can't be found still leaves the shop on
    // the right tab.
    if (shopItemId == -1 || !target->Content) {
        return;
    }
    ShopPageSlider* slider = target->Content->GetComponentInChildren<ShopPageSlider>(Search::IncludeInactive);
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(shopItemId);
    if (slider == nullptr || !item) {
        return;
    }
    // A negative page means that the list does not hold the item; the list then stays on its page.
    const int page = slider->GetItemPageNumber(item);
    if (page >= 0) {
        slider->SetCurrentPage(page);
    }
    if (auto* tile = dynamic_cast<ShopItem*>(slider->GetItemGuiObject(item))) {
        tile->EnableBlink();
    }
}

int ShopGUI::GetItemsCountAvailableInTab(ShopTab tab, bool includeSoftCash, bool includeHardCash) const {
    const GUI3DTab* target = Tab(tab);
    if (target == nullptr) {
        return 0;
    }
    // The tab's badge says which type and tag to count, so the count follows the same filter as
    // the badge. Inactive children are searched too, since the tab may be hidden.
    const AvailableItems* badge = target->GetComponentInChildren<AvailableItems>(Search::IncludeInactive);
    if (badge == nullptr) {
        return 0;
    }
    return Shop::Instance()->CanPurchaseItemsCount(badge->Type, badge->Tag, includeSoftCash, includeHardCash);
}

void ShopGUI::ShowFirstAffordable(bool softCash, bool hardCash) {
    // Walks the enum by number, so its tabs must run from 0 without gaps and TAB_COUNT must match
    // them. Reordering the enum changes which tab wins when several have something to buy.
    for (int index = 0; index < TAB_COUNT; ++index) {
        const auto tab = static_cast<ShopTab>(index);
        if (GetItemsCountAvailableInTab(tab, softCash, hardCash) > 0) {
            ShowTab(tab);
            return;
        }
    }
}

}  // namespace vallundo
