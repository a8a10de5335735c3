#pragma once

#include "run/missions/mission.h"

namespace vallundo {

class ItemInfo;

enum class MissionShopType { None, Buy, SpendCash, MaxOutUpgrade, Consume, Skip };
ENUM_NAMES(MissionShopType, {None, "None"}, {Buy, "Buy"}, {SpendCash, "SpendCash"}, {MaxOutUpgrade, "MaxOutUpgrade"},
           {Consume, "Consume"}, {Skip, "Skip"});

/// A mission fed by the shop, in every scene: purchases, spending, maxed upgrades, consumed boosts, or a paid skip.
class MissionShop : public Mission {
public:
    MissionShopType missionType = MissionShopType::None;
    std::string shopItemId;    ///< Decimal item id; empty: any.
    std::string shopItemTag;   ///< Empty: any.
    std::string shopItemType;  ///< Empty: any.
    bool onlySoftCash = false;
    bool onlyHardCash = false;  ///< Ignored with onlySoftCash.
    std::string minPlayerLevel;

    void Describe(Fields& fields) override;

    bool ValidateCommonRequirements(const ItemInfo& shopItem) const;
    /// With onlySoftCash the item must be priced in skullies; else with onlyHardCash in bucks; else any passes.
    bool ValidateCashType(const ItemInfo& shopItem) const;
    /// An empty or non-numeric level text passes; else the save game's level must reach it.
    static bool ValidatePlayerLevel(std::string_view level);
    /// What its last purchase cost. The item's own price has moved on to the next tier by the time the event comes.
    static int GetPriceFromShopItem(const ItemInfo& shopItem);

protected:
    void AddListeners() override;
    bool OnCanBeActivated(int atIteration, int atDifficulty) override;
    bool OnAlreadyCompleted() override;

private:
    void OnItemBoughtBuyEvent(const Referable* sender, const GameEvent& event);
    void OnItemBoughtSpendCashEvent(const Referable* sender, const GameEvent& event);
    void OnResurrectUsedSpendCashEvent(const Referable* sender, const GameEvent& event);
    void OnItemBoughtMaxOutUpgradeEvent(const Referable* sender, const GameEvent& event);
    void OnItemConsumedEvent(const Referable* sender, const GameEvent& event);
    /// The event's item when it passes the common requirements; null otherwise.
    const ItemInfo* GetValidShopItem(const GameEvent& event) const;
};

}  // namespace vallundo
