#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DPopup;
class GUI3DText;
class ItemInfo;
class Mission;
class MissionGUI;
class ShopPageSlider;
enum class GUI3DPopupResult;

/// Makes a popup the shop's buy confirmation. Parameters: the item (`std::shared_ptr<ItemInfo>`), then optionally
/// the list that opened it (`ShopPageSlider*`). Yes buys when the money is there, and otherwise leads to the popup of
/// the currency that is short.
class BuyPopup final : public Component {
public:
    Ref<GUI3DObject> CashIcon;
    Ref<GUI3DText> Price;
    Ref<GUI3DText> PackCount;  ///< "x" and the units per purchase of what is used up.
    std::string GoToShopTransition = "GoHardCashShop";
    std::string NotEnoughSoftCashPopup = "NotEnoughSoftCash";
    std::string NotEnoughHardCashPopup = "NotEnoughHardCash";
    std::string SoftCashGroup = "Objects";
    std::string SoftCashSkin = "Soft_Cash_Icon";
    std::string HardCashGroup = "Objects";
    std::string HardCashSkin = "Hard_Cash_Icon";

    void Describe(Fields& fields) override;

    const std::shared_ptr<ItemInfo>& Item() const { return item; }
    /// What the offer costs: the price, the units that one purchase brings, and the icon of its currency. Screens
    /// that show this popup without an item call it themselves.
    void ShowPrice(const ItemInfo& offered);

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnCloseBuyPopup(GUI3DPopupResult result);
    void OnCloseNotEnoughMoney(GUI3DPopupResult result);

    Ref<GUI3DPopup> popup;
    std::shared_ptr<ItemInfo> item;
    Ref<ShopPageSlider> pageSlider;
};

/// Offers the skullies that a purchase or a mission skip lacks, for bucks, and then completes it. Parameters: the
/// missing amount (int); the item (`std::shared_ptr<ItemInfo>`) or the mission (`Mission*`); optionally the mission's
/// row (`MissionGUI*`), an unread slot, and the skip button (`GUI3DButton*`). The skullies held count towards the
/// payment: afterwards the player has none left of them.
class NotEnoughSkulliesPopup final : public Component {
public:
    static constexpr std::string_view NOT_ENOUGH_HARD_CASH = "NotEnoughHardCash";
    static constexpr std::string_view HARD_CASH_SHOP_TRANSITION = "GoHardCashShop";

    Ref<GUI3DText> Price;  ///< In bucks.

    void Describe(Fields& fields) override;

    int SkulliesToBuy() const { return skulliesToBuy; }
    int PriceInBucks() const { return price; }

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClose(GUI3DPopupResult result);
    void OnCloseNotEnoughMoney(GUI3DPopupResult result);

    Ref<GUI3DPopup> popup;
    int skulliesToBuy = 0;
    int price = 0;
    std::shared_ptr<ItemInfo> itemToBuy;
    Mission* skipMission = nullptr;
    Ref<MissionGUI> missionGUI;
    Ref<GUI3DButton> skipMissionButton;
};

/// Shows a bought item's icon, turned and scaled as the item asks. Parameter: the item.
class PurchasedItemPopup final : public Component {
public:
    void Describe(Fields& /*fields*/) override {}

private:
    void OnActivated() override;

    std::shared_ptr<ItemInfo> item;
};

/// Turns and scales a popup's icon as the item asks for popups.
void PlacePopupIcon(GUI3DPopup& popup, const ItemInfo& item);
/// Opens that tab of the shop's screen, where a player short of money buys more; logs when the screen has no tabs.
void SwitchShopToMoneyTab(std::string_view shopScreen, std::string_view moneyTab);

}  // namespace vallundo
