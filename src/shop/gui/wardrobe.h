#pragma once

#include <string>

#include "engine/scene/component.h"
#include "shop/gui/page_slider_item.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;
class ItemInfo;
enum class GUI3DPopupResult;

/// The pictures of what the player rides with: character, board, hat and scarf. Without a hat or a scarf the slot
/// shows its empty picture.
class Preferences final : public Component {
public:
    Ref<GUI3DObject> AvatarIcon;
    Ref<GUI3DObject> SnowboardIcon;
    Ref<GUI3DObject> HatIcon;
    Ref<GUI3DObject> ScarfIcon;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

/// The large picture of the current character.
class AvatarBigPicture final : public Component {
public:
    Ref<GUI3DObject> obj;

    void Describe(Fields& fields) override;

    /// The character's large picture: the skin that its HD group names in that group, or else its HD name there.
    static int SkinFor(const ItemInfo& character);

private:
    void OnActivated() override;
};

/// Opens a selection panel on its page of kinds, never on the list that was left open.
class SelectCharacterPanel final : public Component {
public:
    Ref<GUI3DObject> Characters;
    Ref<GUI3DObject> SelectType;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

/// The tile of a character in the character selection: its price while it is for sale; a tap rides an owned
/// character at once, or offers to buy it.
class AvatarItem final : public PageSliderItem {
public:
    Ref<GUI3DObject> CoinIcon;
    Ref<GUI3DObject> HardCashIcon;  ///< In place of the coin for a rider sold for bucks.
    Ref<GUI3DText> Price;
    Ref<GUI3DObject> PriceContainer;
    std::string ShopGUI = "Shop";  ///< The shop's screen, and the tab it opens on when money is short.
    std::string MoneyTab;
    std::string BuyPopup = "BuyPopup";
    std::string NotEnoughMoneyPopup = "NotEnoughSoftCash";

    void Describe(Fields& fields) override;

    void Create(const std::shared_ptr<ItemInfo>& item, GUI3DPageSlider* slider) override;
    void Refresh() override;
    void OnRelease() override;
    void OnPurchase() override { Refresh(); }

    void OnCloseBuyPopup(GUI3DPopupResult result);
    void OnCloseNotEnoughMoney(GUI3DPopupResult result);

private:
    void OnShopShown(bool shown);
};

/// Puts an item's picture on an icon, the HD one where the quality level has it. Nothing for a missing icon.
void ShowItemIcon(GUI3DObject* icon, std::string_view hdGroup, std::string_view hdName, std::string_view group,
                  std::string_view name);
/// Gives back the picture an icon shows when it was loaded for it alone, and leaves the icon without a skin.
void ReleaseIcon(const Ref<GUI3DObject>& icon);

}  // namespace vallundo
