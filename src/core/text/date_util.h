#pragma once

#include "engine/platform/date_time.h"

/// Dates as the backend has them: seconds since 1970 with no time zone, and "31/12/2026 23:59:59".
namespace vallundo::DateUtil {

/// Cut toward zero, and held within the range of int.
int ConvertToInt32(DateTime date);
int ConvertToInt32(std::string_view text);

DateTime ConvertToDateTime(int seconds);
/// With or without the time; the separators may be any. Anything else gives the minimum date.
DateTime ConvertToDateTime(std::string_view text);

std::string ConvertToString(DateTime date);
std::string ConvertToString(int seconds);
std::string ConvertToStringWithSeconds(DateTime date);
std::string ConvertToStringWithSeconds(int seconds);

/// One to seven days later, at the same time of day.
DateTime GetNextDateOfDayOfWeek(DateTime from, Weekday weekday);

}  // namespace vallundo::DateUtil
