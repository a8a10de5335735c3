// The state of the shop: what is worn, how far the magnet is upgraded, and what its screen shows.

#include "drive/commands.h"
#include "drive/driver.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_gui.h"
#include "shop/gui/shop_item.h"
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

/// The shop tiles that a player can tap now: on a shown page, with their button up.
std::vector<Ref<ShopItem>> TappableTiles() {
    std::vector<Ref<ShopItem>> tiles;
    for (ShopItem* tile : FindComponents<ShopItem>()) {
        if (tile->Object().ActiveInHierarchy() && tile->IsVisible() && tile->Button && tile->Button->IsVisible()) {
            tiles.emplace_back(tile);
        }
    }
    return tiles;
}

/// The ids of the items whose tiles a player can tap now, in the order found, parted by commas.
Json TilesField() {
    std::string ids;
    for (const Ref<ShopItem>& tile : TappableTiles()) {
        if (tile->Item) {
            ids += (ids.empty() ? "" : ",") + std::to_string(tile->Item->Id);
        }
    }
    return Json(ids);
}

/// Answers every popup that comes up, one after the other, as given; a popup that stays is left after a few.
Status AnswerPopups(Driver& driver, GUI3DPopupResult answer) {
    constexpr int MOST_ANSWERED = 6;
    constexpr float POPUP_SECONDS = 0.6f;
    for (int answered = 0; answered < MOST_ANSWERED; ++answered) {
        GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
        if (popups == nullptr || popups->CurrentPopup() == nullptr) {
            return Status();
        }
        popups->CloseCurrentPopup(answer);
        if (Status status = driver.RunSeconds(POPUP_SECONDS); !status) {
            return status;
        }
    }
    return Status();
}

/// Taps every tile that the shop shows now, as a release of its button does, and answers what it opens.
Action ParseTapTiles(Arguments& arguments) {
    const GUI3DPopupResult answer =
        arguments.OneOf({"yes", "no"}) == "yes" ? GUI3DPopupResult::Yes : GUI3DPopupResult::No;
    return [answer](Driver& driver) {
        constexpr float TAP_SECONDS = 0.6f;
        for (const Ref<ShopItem>& tile : TappableTiles()) {
            if (!tile || !tile->Object().ActiveInHierarchy()) {
                continue;
            }
            tile->OnRelease();
            if (Status status = driver.RunSeconds(TAP_SECONDS); !status) {
                return status;
            }
            if (Status status = AnswerPopups(driver, answer); !status) {
                return status;
            }
        }
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"taptiles", "yes|no: tap every shop tile shown, answering each popup that comes so", ParseTapTiles},
});

const bool FIELDS_ADDED = AddStateFields({
    {"hat", HatField},
    {"magnet_steps", MagnetField},
    {"magnet_price", MagnetPriceField},
    {"shop_tab", TabField},
    {"shop_page", ShopPageField},
    {"badges", BadgesField},
    {"shop_tiles", TilesField},
});

}  // namespace
}  // namespace vallundo
