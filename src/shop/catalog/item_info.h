#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

class AttributeReader;
struct XmlElement;

struct ValuePackItemInfo {
    int Id = 0;
    int Count = 0;  ///< 0 for the member's own PackCount.
};

/// One thing that the player can own, wear, select, upgrade, use up or exchange: a record of assets/Shop/Def/, and
/// the state that the shop keeps for it. The shop owns it; whoever outlives a frame shares it.
class ItemInfo : public std::enable_shared_from_this<ItemInfo> {
public:
    /// A fifth step would start again at the first price and value.
    static constexpr int MAX_STEPS = 4;

    virtual ~ItemInfo() = default;

    /// Fails on a malformed value and on a record without tag or type.
    Status Read(const XmlElement& element);

    /// 0 for the same id, -1 otherwise: a test for equality, not an order.
    int CompareTo(const ItemInfo& other) const { return Id == other.Id ? 0 : -1; }
    /// The effect of the steps that are owned.
    float GetUpgradeValue() const;
    /// Of the next step, before any sale. The backend's multiplier applies to prices in bucks.
    float GetPrice() const;

    int Id = 0;
    std::string Tag;
    std::string Type;
    std::string Name;
    std::string Description;

    bool HardCash = false;  ///< Priced in bucks, not skullies.
    int OrigPrice = 0;      ///< With no step owned, and of what has no steps. 0 means free: owned from the start.
    int OrigPrice1 = 0;     ///< With one step owned, and so on.
    int OrigPrice2 = 0;
    int OrigPrice3 = 0;
    int OrigPrice4 = 0;
    float UpgradeVal = 0.0f;   ///< The effect with no step owned.
    float UpgradeVal2 = 0.0f;  ///< With one step owned, and so on.
    float UpgradeVal3 = 0.0f;
    float UpgradeVal4 = 0.0f;
    float UpgradeVal5 = 0.0f;
    int Upgradeable = 0;  ///< How many steps there are.
    bool Consumable = false;
    int PackCount = 0;  ///< What one purchase grants: units, or cash.
    bool IsValuePack = false;
    std::vector<ValuePackItemInfo> ValuePackItems;

    bool Equippable = false;
    bool Unequippable = false;  ///< Tapping it again takes it off.
    std::string EquipType;      ///< Its slot.
    bool Selectable = false;
    bool Unselectable = false;
    std::string SelectType;  ///< Its slot.

    bool Enabled = false;  ///< On offer; otherwise a black silhouette.
    bool ComingSoon = false;
    bool HiddenItem = false;        ///< Listed only once it is owned.
    bool IsTegraItem = false;       ///< Listed only on devices with that chip.
    bool IsBlackberryItem = false;  ///< Never listed.
    bool ShowCounter = false;       ///< The tile shows "x" and the upgrade value.
    std::string DisableFor;         ///< Platform codes, parted by ';', on which it is left out.

    /// The icon's skins.
    std::string PictureGroup;
    std::string PictureName;
    std::string HdPictureGroup;
    std::string HdPictureName;
    int OffsetX = 0;  ///< Layout units.
    int OffsetY = 0;
    bool InvertH = false;
    int Rotation = 0;  ///< Degrees.
    int PopupRotation = 0;
    int Scale = 0;  ///< Percent; 0 is 100.
    int PopupScale = 0;

    // Kept by the shop.

    bool Equipped = false;
    bool Selected = false;
    bool Purchased = false;
    int Upgrades = 0;
    int Count = 0;
    int PricePaid = 0;  ///< At its last purchase.

protected:
    virtual void ReadAttributes(AttributeReader& attributes);

private:
    /// The steps owned, as the prices and values count them: a count outside 1 to 4 counts as none.
    int Step() const;
};

/// A pack of skullies for bucks, or, by its tag, a reward for something done outside the game.
class MarketItemInfo final : public ItemInfo {
public:
    static constexpr std::string_view OPEN_URL_TAG = "OpenURL";
    static constexpr std::string_view TWITTER_TAG = "Twitter";
    static constexpr std::string_view FACEBOOK_TAG = "Facebook";

    bool IsReward() const { return Tag == OPEN_URL_TAG || Tag == TWITTER_TAG || Tag == FACEBOOK_TAG; }

    bool OneTime = false;
    int Days = 0;  ///< Between two rewards for a post.
    std::string Url;

private:
    void ReadAttributes(AttributeReader& attributes) override;
};

/// A playable character.
class AvatarInfo final : public ItemInfo {
public:
    std::string Template;
    std::string Head;
    std::string Skin;

private:
    void ReadAttributes(AttributeReader& attributes) override;
};

/// A hat, scarf, board or vehicle.
class GearInfo final : public ItemInfo {
public:
    std::string Template;  ///< "Id", or "Id_Skin".
    std::string Skin;

private:
    void ReadAttributes(AttributeReader& attributes) override;
};

using ItemList = std::vector<std::shared_ptr<ItemInfo>>;

/// Null when it is of another class.
inline const MarketItemInfo* AsMarketItem(const ItemInfo& item) {
    return dynamic_cast<const MarketItemInfo*>(&item);
}

}  // namespace vallundo
