#pragma once

#include <optional>
#include <string>

#include "engine/platform/date_time.h"

namespace vallundo {

/// A sale of some days on one item or on all. It starts as the empty offer, which has always expired.
struct DailyOfferInfo {
    static constexpr int ALL_ITEMS = -1;
    static constexpr int NO_OFFER = -2;

    /// "yyyymmdd;days;percent;item". Another number of fields gives the empty offer; a malformed field, a discount
    /// outside 0..100 or an end beyond the calendar gives nothing.
    static std::optional<DailyOfferInfo> Parse(std::string_view text);
    /// "yyyymmdd", as the backend writes a day.
    static std::optional<DateTime> ParseDay(std::string_view text);

    DateTime ExpireDate() const { return date.AddDays(offerLength); }
    bool HasExpired() const { return ExpireDate() <= DateTime::UtcNow(); }

    DateTime date;        ///< Its first day, in UTC.
    int offerLength = 0;  ///< Days.
    int discount = 0;     ///< Percent.
    int itemId = NO_OFFER;
    std::string dailyOfferString = "1110;0;-2";  ///< The text that it was read from.
};

}  // namespace vallundo
