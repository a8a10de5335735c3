#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(shop): the shop screen's tab controller; until it is built no tab opens.
/// The shop screen's tabs.
class ShopGUI final : public ComponentSingletonGUI3D<ShopGUI> {
public:
    enum class ShopTab { None = -1, Characters = 0, Mounts = 1, Upgrades = 2, Boosts = 3, Worlds = 4 };

    /// Switches to the tab; with an item id, turns to the item's page and makes its tile blink.
    void ShowTab(ShopTab, int /*shopItemId*/ = -1) {}
    /// The first tab with something affordable in that currency; nothing when none has.
    void ShowTabWithSomethingToBuyInSkullies() {}
    void ShowTabWithSomethingToBuyInBucks() {}
};

}  // namespace vallundo
