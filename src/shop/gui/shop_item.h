#pragma once

#include <string>
#include <vector>

#include "shop/gui/shop_page_slider.h"
#include "shop/shop_base.h"

namespace vallundo {

class GUI3DFrame;
enum class GUI3DPopupResult;
enum class GUI3DSkinType;

/// The skin of an item's picture: the HD pair when this device shows HD icons and the catalog names one, else the
/// plain pair. With `loadHd` the HD picture is loaded, for a popup's big icon with `popup`.
GUI3DSkinType ShopIconSkin(const ItemInfo& item, bool loadHd, bool popup);

/// Whether the player rides in a challenge now, where what is worn and chosen stays as the challenge set it.
bool IsInShopChallenge();

/// The tile of a shop list: it draws its item's state (coming soon, for sale with its price and sale badge, owned,
/// worn or chosen, upgrade steps, how many are owned) and turns a tap into the right action. Any element may be
/// left out of the tile.
class ShopItem final : public ShopPageSliderItem {
public:
    Ref<GUI3DObject> CoinIcon;
    Ref<GUI3DObject> HardCashIcon;
    Ref<GUI3DObject> PriceBackground;
    Ref<GUI3DObject> HardCashPriceBackground;
    Ref<GUI3DObject> UseBackground;       ///< On an owned item that can be worn.
    Ref<GUI3DObject> UnequipBackground;   ///< On a worn item that a tap takes off.
    Ref<GUI3DObject> SelectBackground;    ///< On an owned item that can be chosen.
    Ref<GUI3DObject> EquippedBackground;  ///< Behind the worn item.
    Ref<GUI3DObject> SelectedBackground;  ///< Behind the chosen item.
    Ref<GUI3DObject> Background;
    Ref<GUI3DObject> ComingSoon;
    Ref<GUI3DFrame> EquippedFrame;
    Ref<GUI3DFrame> SelectedFrame;
    Ref<GUI3DFrame> PurchasedBackground;
    Ref<GUI3DText> Price;
    Ref<GUI3DText> HardCashPrice;
    Ref<GUI3DText> Purchased;  ///< "Owned".
    Ref<GUI3DText> MaxedOut;   ///< Every step is bought.
    Ref<GUI3DText> ConsumableCount;
    Ref<GUI3DFrame> Stamp;  ///< On what is used up.
    Ref<GUI3DObject> PurchasedIcon;
    std::vector<Ref<GUI3DObject>> Upgrades;  ///< One mark per step; a mark shows once its step is bought.
    Ref<GUI3DObject> UpgradeContainer;
    Ref<GUI3DText> UpgradeCounter;  ///< "x" and the effect, for items that show it.
    std::string ShopGUI;            ///< The shop's screen, and its tab of money.
    std::string MoneyTab;
    std::string ItemInfoPopup;
    std::string BuyPopup = "BuyPopup";
    std::string NotEnoughMoneyPopup;
    std::string Processing = "Processing";
    std::string Error = "Error";
    std::string ConfirmURL;
    std::string BackTransition = "Back";
    bool ExecuteBackTransitionOnSelect = false;  ///< Leave the screen after wearing or choosing.
    bool EquipOnBuy = true;                      ///< Wear or choose it straight after buying it.
    Ref<GUI3DObject> DiscountIcon;
    Ref<GUI3DText> PercentText;
    Ref<GUI3DText> OffText;
    Ref<GUI3DText> FreeText;

    void Describe(Fields& fields) override;

    void Refresh() override;
    void SetIcon();
    void OnRelease() override;
    void EnableBlink();
    void DisableBlink();
    bool IsBlinking() const { return blinking; }

    void OnInactivePage() override;
    void OnRefreshAssets() override;

    /// The tile's scale along x and y while it pulses, at that real time: 0.875 at whole seconds, 1.125 half a
    /// second later.
    static float PulseScale(float realTime);

private:
    void Tick() override;

    void ShowOwned(const ItemInfo& item, bool inChallenge);
    void ShowForSale(const ItemInfo& item);
    void ShowUpgrades(const ItemInfo& item);
    void ShowCount(const ItemInfo& item);
    GUI3DSkinType IconSkin(const ItemInfo& item, bool loadHd, bool popup) const;

    void OnCloseBuyPopup(GUI3DPopupResult result);
    /// For a popup short of money: Yes opens the shop's money tab. No tile popup answers to it today.
    void OnCloseNotEnoughMoney(GUI3DPopupResult result);
    void OnConfirmURL(GUI3DPopupResult result);
    void OnPurchase(ShopBase::PurchaseResult result, std::string_view error);
    void AfterChoice();

    bool blinking = false;
};

}  // namespace vallundo
