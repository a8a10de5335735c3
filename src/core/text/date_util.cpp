/*
 * Converts dates between seconds since 1970, day-first text and DateTime. Each conversion goes
 * through DateTime, so the overloads that start from an int or a text just chain two steps.
 */
#include "core/text/date_util.h"

#include "engine/base/text.h"
#include "engine/math/scalar.h"

namespace vallundo::DateUtil {

int ConvertToInt32(DateTime date) {
    return TruncateToInt(static_cast<double>((date - DateTime::Epoch()).WholeSeconds()));
}

int ConvertToInt32(std::string_view text) {
    return ConvertToInt32(ConvertToDateTime(text));
}

DateTime ConvertToDateTime(int seconds) {
    return DateTime::Epoch().AddSeconds(seconds);
}

DateTime ConvertToDateTime(std::string_view text) {
    constexpr std::size_t DATE_LENGTH = 10;
    constexpr std::size_t DATE_AND_TIME_LENGTH = 19;
    if (text.size() != DATE_LENGTH && text.size() != DATE_AND_TIME_LENGTH) {
        return DateTime::Min();
    }
    // A field past the end of a date-only text counts as 0, which makes the time midnight. A field
    // that is there but does not parse becomes -1, so that "xx" hours spoil the date instead of
    // passing for 0.
    const auto field = [text](std::size_t start, std::size_t digits) {
        return start < text.size() ? ParseInt(text.substr(start, digits)).value_or(-1) : 0;
    };
    return DateTime::Make(field(6, 4), field(3, 2), field(0, 2), field(11, 2), field(14, 2), field(17, 2))
        .value_or(DateTime::Min());
}

std::string ConvertToString(DateTime date) {
    return fmt::format("{:02}/{:02}/{:02}", date.Day(), date.Month(), date.Year());
}

std::string ConvertToString(int seconds) {
    return ConvertToString(ConvertToDateTime(seconds));
}

std::string ConvertToStringWithSeconds(DateTime date) {
    return fmt::format("{} {:02}:{:02}:{:02}", ConvertToString(date), date.Hour(), date.Minute(), date.Second());
}

std::string ConvertToStringWithSeconds(int seconds) {
    return ConvertToStringWithSeconds(ConvertToDateTime(seconds));
}

DateTime GetNextDateOfDayOfWeek(DateTime from, Weekday weekday) {
    constexpr int WEEK = 7;
    // Adding WEEK keeps the remainder from going negative. From weekday 1 to weekday 3, (1 - 3 +
    // 7) % 7 is 5, so the step is 2 days; the same weekday gives 0 and a step of 7.
    const int daysSince = (static_cast<int>(from.DayOfWeek()) - static_cast<int>(weekday) + WEEK) % WEEK;
    return from.AddDays(WEEK - daysSince);
}

}  // namespace vallundo::DateUtil
