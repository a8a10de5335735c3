#pragma once

#include "shop/shop_base.h"

namespace vallundo {

/// This game's shop: its catalog, its default gear, and what the player rides with now. `Shop::Instance()` makes it
/// at the first use. Erasing the progress disposes of it, so hold it by Ref.
class Shop final : public ShopBase {
public:
    static constexpr int JETPACK_FUEL_ID = 101;
    static constexpr int SNOWBALL_FUEL_ID = 103;
    static constexpr int SNOWMOBILE_FUEL_ID = 104;
    static constexpr int WARP_ID = 105;
    static constexpr int MAGNET_ID = 106;
    static constexpr int TREASURE_ID = 107;
    static constexpr int LUCK_ID = 108;
    static constexpr int STOMP_ID = 109;
    static constexpr int SKULLY_MULTIPLIER = 110;
    static constexpr int SHIELD_ID = 200;
    static constexpr int EARLY_START_ID = 201;
    static constexpr int SAFETY_SPRING_ID = 203;
    static constexpr int CLOVER_ID = 205;
    static constexpr int SKIP_ID = 206;
    static constexpr int SKIP_MISSION_EASY = 206;
    static constexpr int SKIP_MISSION_NORMAL = 207;
    static constexpr int SKIP_MISSION_HARD = 208;
    static constexpr int SKIP_MISSION_NIGHTMARE = 209;
    static constexpr int SKIP_MISSION_THIS = 210;
    static constexpr int SKULLIES_SK1 = 2008;
    static constexpr int SKULLIES_SK2 = 2009;
    static constexpr int SKULLIES_SK3 = 2010;
    static constexpr int SKULLIES_SK4 = 2011;
    static constexpr int SKULLIES_SK5 = 2012;
    static constexpr int CUSTOM_SKULLIES_ID = 2500;
    static constexpr int CUSTOM_BUCKS_ID = 2501;
    static constexpr int DARK_TUNELS = 5001;

    int DefaultAvatarId = 1;
    int DefaultSnowboardId = 4000;
    int DefaultJetpackId = 4100;
    int DefaultAirMountId = 4400;
    int DefaultSnowmobileId = 4500;
    int DefaultScarfId = 4300;  ///< Put on only in the first session, as is the hat.
    int DefaultHatId = -1;

    /// Whether the item's own currency covers its price.
    static bool CanPurchaseItem(const ItemInfo& item);
    bool CanPurchaseItem(int id) const;

    void SelectCharacter(ItemInfo& item) { Equip(item); }
    void SelectCharacter(int id) { Equip(id); }

    /// An empty slot gets its default first. Null only when the catalog lacks that.
    std::shared_ptr<AvatarInfo> GetCurrentCharacter();
    std::shared_ptr<GearInfo> GetCurrentSnowboard() { return CurrentGear("Snowboard", DefaultSnowboardId); }
    std::shared_ptr<GearInfo> GetCurrentJetpack() { return CurrentGear("Jetpack", DefaultJetpackId); }
    std::shared_ptr<GearInfo> GetCurrentAirMount() { return CurrentGear("AirMount", DefaultAirMountId); }
    std::shared_ptr<GearInfo> GetCurrentSnowmobile() { return CurrentGear("Snowmobile", DefaultSnowmobileId); }
    std::shared_ptr<ItemInfo> GetCurrentWorld();
    /// Null when none is worn.
    std::shared_ptr<GearInfo> GetCurrentHat() { return CurrentGear("Hat", NO_ITEM); }
    std::shared_ptr<GearInfo> GetCurrentScarf() { return CurrentGear("Scarf", NO_ITEM); }

    /// The page that a reward for a visit opens: its record's own address, else the game's page from the settings.
    /// Empty where there is none, and such a reward is not on offer.
    static const std::string& RewardPageAddress(const MarketItemInfo& reward);

private:
    static constexpr int NO_ITEM = -1;

    void OnInit() override;
    bool IsItemAvailable(const ItemInfo& item) const override;
    void OnConsumeItem(ItemInfo& item) override;
    void OnFirstFrame() override;

    template <class Record>
    void AddItems(std::string_view path);
    void RestoreEquipment();
    void RestoreSlot(std::string_view slot, int defaultId);
    std::shared_ptr<ItemInfo> CurrentEquip(std::string_view slot, int defaultId);
    std::shared_ptr<GearInfo> CurrentGear(std::string_view slot, int defaultId);

    void OnSync(bool result);
    void OnPurchaseItem(ItemInfo& item, bool isPurchase);
};

}  // namespace vallundo
