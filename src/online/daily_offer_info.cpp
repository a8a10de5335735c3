/*
 * Reads a daily offer from its four-field text and checks that its dates fit the calendar.
 */
#include "online/daily_offer_info.h"

#include "engine/base/text.h"

namespace vallundo {

std::optional<DailyOfferInfo> DailyOfferInfo::Parse(std::string_view text) {
    DailyOfferInfo offer;
    offer.dailyOfferString = text;
    const std::vector<std::string_view> fields = Split(text, ';');
    // The empty offer returned here still keeps the text received.
    if (fields.size() != 4) {
        return offer;
    }
    const std::optional<DateTime> day = ParseDay(fields[0]);
    const std::optional<int> length = ParseInt(fields[1]);
    const std::optional<int> percent = ParseInt(fields[2]);
    const std::optional<int> item = ParseInt(fields[3]);
    if (!day || !length || !percent || !item || *percent < 0 || *percent > 100) {
        return std::nullopt;
    }
    offer.date = *day;
    offer.offerLength = *length;
    offer.discount = *percent;
    offer.itemId = *item;
    // The distance between start and end must match the length sent; otherwise the end did not fit
    // the calendar.
    const bool endsInCalendar = (offer.ExpireDate() - offer.date).Days() == offer.offerLength;
    return endsInCalendar && offer.ExpireDate() < DateTime::Max() ? std::optional(offer) : std::nullopt;
}

std::optional<DateTime> DailyOfferInfo::ParseDay(std::string_view text) {
    if (text.size() != std::string_view("yyyymmdd").size()) {
        return std::nullopt;
    }
    const auto digits = [text](std::size_t from, std::size_t count) {
        // "20240315" gives 2024, 3 and 15. An unreadable part becomes 0, and DateTime::Make judges
        // the result.
        return ParseInt(text.substr(from, count)).value_or(0);
    };
    return DateTime::Make(digits(0, 4), digits(4, 2), digits(6, 2));
}

}  // namespace vallundo
