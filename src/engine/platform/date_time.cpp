/*
 * Keeps dates as ticks counted from the first day of year 1, and turns them into calendar fields
 * and back through std::chrono. The current time comes from one shared calendar state with two
 * modes: a clock of its own, which starts at a set moment and runs on with the engine's real time,
 * or the machine's clock. Local time is UTC plus the offset that belongs to the mode. Addition
 * clamps to the years 1 to 9999, so a sum cannot leave that range.
 */
#include "engine/platform/date_time.h"

#include <chrono>
#include <ctime>

#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/base/time.h"

namespace vallundo {
namespace {

constexpr std::int64_t TICKS_PER_DAY = TimeSpan::TICKS_PER_SECOND * 86400;
constexpr int LAST_YEAR = 9999;
constexpr std::chrono::sys_days FIRST_DAY = std::chrono::year(1) / 1 / 1;
constexpr std::chrono::sys_days DAY_AFTER_LAST = std::chrono::year(LAST_YEAR + 1) / 1 / 1;
// The last tick of 9999-12-31, one before the next day would begin.
constexpr std::int64_t LAST_TICK = (DAY_AFTER_LAST - FIRST_DAY).count() * TICKS_PER_DAY - 1;

struct CalendarState {
    bool followsMachine = false;
    // The UTC date at which the engine's real time stood at zero; UtcNow adds the time elapsed
    // since.
    DateTime utcAtTimeZero = *DateTime::Make(2026, 1, 5, 12);
    TimeSpan aheadOfUtc;
};

CalendarState calendar;
const StateReset RESET([] { calendar = {}; });

std::chrono::sys_days DayOf(DateTime date) {
    // The division drops the time of day: one and a half days of ticks give the second day,
    // 0001-01-02.
    return FIRST_DAY + std::chrono::days(date.Ticks() / TICKS_PER_DAY);
}

TimeSpan MachineAheadOfUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset in force at this moment, summer time included, in seconds east of UTC.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

/// Whether the text has a digit wherever the pattern has a 0, and the pattern's own characters elsewhere.
bool HasShape(std::string_view text, std::string_view pattern) {
    const auto fits = [](char given, char wanted) {
        return wanted == '0' ? given >= '0' && given <= '9' : given == wanted;
    };
    // Unequal lengths do not match either, so a text with anything before or after the pattern is
    // refused.
    return std::ranges::equal(text, pattern, fits);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    constexpr double LONGEST = 4e11;
    // Converting NaN or a huge double to an integer is undefined, so both are dealt with first.
    // The bound still exceeds the whole range of dates, about 3.2e11 seconds.
    const double bounded = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -LONGEST, LONGEST);
    // Apart, because a double cannot hold the ticks of many years exactly.
    const auto whole = static_cast<std::int64_t>(bounded);
    // The cast truncates toward zero, so both parts have the same sign: -1.5 splits into -1 and
    // -0.5, and only the fraction is rounded to ticks.
    return TimeSpan(whole * TICKS_PER_SECOND + std::llround((bounded - static_cast<double>(whole)) * TICKS_PER_SECOND));
}

DateTime DateTime::Max() {
    return Min() + TimeSpan(LAST_TICK);
}

DateTime DateTime::Epoch() {
    return *Make(1970, 1, 1);
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    // Tested apart from ok(), because chrono's month and day need not preserve numbers above 255,
    // and one could come out as a valid day. What is left for ok() is the length of the month,
    // such as 30 February.
    const bool dateInRange = year >= 1 && year <= LAST_YEAR && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    const bool timeInRange = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    if (!dateInRange || !timeInRange || !date.ok()) {
        return std::nullopt;
    }
    const TimeSpan days((std::chrono::sys_days(date) - FIRST_DAY).count() * TICKS_PER_DAY);
    return Min() + days + TimeSpan::FromSeconds((hour * 60 + minute) * 60 + second);
}

std::string DateTime::ToText() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The result of ParseInt is dereferenced unchecked, so this may be called only once HasShape
    // has found digits there.
    const auto field = [text](std::size_t start, std::size_t digits) { return *ParseInt(text.substr(start, digits)); };
    if (HasShape(text, "0000-00-00")) {
        // The shape says nothing of the values: 2026-02-30 gets this far, and Make answers with
        // nothing.
        return Make(field(0, 4), field(5, 2), field(8, 2));
    }
    if (HasShape(text, "0000-00-00 00:00:00")) {
        return Make(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
    }
    return std::nullopt;
}

DateTime DateTime::Now() {
    return UtcNow() + (calendar.followsMachine ? MachineAheadOfUtc() : calendar.aheadOfUtc);
}

DateTime DateTime::UtcNow() {
    if (!calendar.followsMachine) {
        return calendar.utcAtTimeZero.AddSeconds(Time::PreciseRealTime());
    }
    // The system clock counts from 1970 in UTC, the same moment that Epoch gives.
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Epoch().AddSeconds(sinceEpoch.count());
}

int DateTime::Year() const {
    return static_cast<int>(std::chrono::year_month_day(DayOf(*this)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).day()));
}

Weekday DateTime::DayOfWeek() const {
    // The encoding runs from 0 for Sunday to 6 for Saturday, and Weekday has to number its days
    // the same way.
    return static_cast<Weekday>(std::chrono::weekday(DayOf(*this)).c_encoding());
}

DateTime DateTime::Date() const {
    return *this - TimeSpan(Ticks() % TICKS_PER_DAY);
}

DateTime DateTime::operator+(TimeSpan span) const {
    DateTime sum;
    // The span is clamped before it is added, so the sum cannot overflow: at tick 100 a span of
    // -500 becomes -100 and gives the earliest date.
    sum.sinceMin = TimeSpan(Ticks() + std::clamp(span.Ticks(), -Ticks(), LAST_TICK - Ticks()));
    return sum;
}

void Calendar::FollowMachine() {
    calendar.followsMachine = true;
}

void Calendar::Set(DateTime localNow, TimeSpan aheadOfUtc) {
    const TimeSpan elapsed = TimeSpan::FromSeconds(Time::PreciseRealTime());
    // The elapsed time is taken off because UtcNow adds it again. Set to 15:00, two hours ahead,
    // after 60 seconds, this stores 12:59, and UtcNow gives 13:00. The flag left out returns to
    // false, so setting a date also stops following the machine.
    calendar = {.utcAtTimeZero = localNow - aheadOfUtc - elapsed, .aheadOfUtc = aheadOfUtc};
}

void Calendar::Advance(TimeSpan span) {
    // Shifts only the calendar's own clock; while the machine is followed, the current time does
    // not change.
    calendar.utcAtTimeZero = calendar.utcAtTimeZero + span;
}

}  // namespace vallundo
