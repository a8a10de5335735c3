// The state of the shop: what is worn, how far the magnet is upgraded, and what its screen shows.

#include "drive/commands.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_gui.h"
#include "shop/gui/shop_page_slider.h"
#include "shop/gui/shop_widgets.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

const ShopGUI* ShopScreen() {
    return FindComponent<ShopGUI>();
}

Json HatField() {
    if (!Shop::IsAvailable()) {
        return Json();
    }
    const std::shared_ptr<GearInfo> hat = Shop::Instance()->GetCurrentHat();
    return Json(hat ? hat->Id : -1);
}

Json MagnetField() {
    return Shop::IsAvailable() ? Json(Shop::Instance()->GetItemUpgrades(Shop::MAGNET_ID)) : Json();
}

Json MagnetPriceField() {
    return Shop::IsAvailable() ? Json(Shop::Instance()->GetItemPrice(Shop::MAGNET_ID)) : Json();
}

Json TabField() {
    const ShopGUI* screen = ShopScreen();
    if (screen == nullptr || !screen->tabControl || screen->tabControl->ActiveTab() == nullptr) {
        return Json();
    }
    return Json(std::string(screen->tabControl->ActiveTab()->Object().Name()));
}

Json ShopPageField() {
    const ShopGUI* screen = ShopScreen();
    const GUI3DTab* tab = screen != nullptr && screen->tabControl ? screen->tabControl->ActiveTab() : nullptr;
    const ShopPageSlider* list =
        tab != nullptr && tab->Content ? tab->Content->GetComponentInChildren<ShopPageSlider>() : nullptr;
    return list != nullptr ? Json(list->CurrentPage()) : Json();
}

/// Each tab's badge as it reads, "" where it is hidden, parted by commas.
Json BadgesField() {
    const ShopGUI* screen = ShopScreen();
    if (screen == nullptr) {
        return Json();
    }
    std::string badges;
    for (int index = 0; index < ShopGUI::TAB_COUNT; ++index) {
        const GUI3DTab* tab = screen->Tab(static_cast<ShopGUI::ShopTab>(index));
        const AvailableItems* badge =
            tab != nullptr ? tab->GetComponentInChildren<AvailableItems>(Search::IncludeInactive) : nullptr;
        if (index > 0) {
            badges += ",";
        }
        if (badge != nullptr && badge->Count() > 0) {
            badges += AvailableItems::CountText(badge->Count());
        }
    }
    return Json(badges);
}

const bool FIELDS_ADDED = AddStateFields({
    {"hat", HatField},
    {"magnet_steps", MagnetField},
    {"magnet_price", MagnetPriceField},
    {"shop_tab", TabField},
    {"shop_page", ShopPageField},
    {"badges", BadgesField},
});

}  // namespace
}  // namespace vallundo
