#pragma once

#include "core/singleton.h"
#include "online/daily_offer_info.h"

namespace vallundo {

/// Keeps the day's sale, across scene loads and restarts.
class SalesManager final : public ComponentSingletonCreate<SalesManager> {
public:
    /// It stays here when it expires while the game runs.
    const std::optional<DailyOfferInfo>& CurrentSale() const { return currentSale; }
    /// Percent, 0 to 100; 0 once the sale has expired.
    int DiscountOn(int itemId) const;

    void SetDailyOffer(DailyOfferInfo info);
    /// Answers whether a sale is stored that has not expired.
    bool LoadCurrentSale();

private:
    void Initialize() override;
    void SaveCurrentSale() const;

    std::optional<DailyOfferInfo> currentSale;
};

/// A sale between two dates.
struct OnSale {
    OnSale() = default;
    OnSale(DateTime from, DateTime to, float percent, int itemId = DailyOfferInfo::ALL_ITEMS)
        : FromDate(from),
          ToDate(to),
          Discount((100.0f - percent) / 100.0f),
          ItemId(itemId),
          RealDiscount(TruncateToInt(percent)) {}
    /// For one day.
    OnSale(DateTime from, float percent, int itemId = DailyOfferInfo::ALL_ITEMS)
        : OnSale(from, from.AddDays(1), percent, itemId) {}

    DateTime FromDate;
    DateTime ToDate;
    float Discount = 0.0f;  ///< The factor on the price.
    int ItemId = 0;
    int RealDiscount = 0;  ///< Percent.
};

}  // namespace vallundo
