#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vallundo {

/// A length of time in ticks of 100 ns. It may be negative.
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t tickCount) : ticks(tickCount) {}

    /// A marker for "no span"; do no arithmetic on it.
    static constexpr TimeSpan Min() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }
    /// These saturate well beyond the span of all dates.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60.0); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24.0); }

    std::int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalMinutes() / 60.0; }
    double TotalDays() const { return TotalHours() / 24.0; }

    /// The parts as a countdown shows them, each cut toward zero.
    int Days() const { return static_cast<int>(WholeSeconds() / 86400); }
    int Hours() const { return static_cast<int>(WholeSeconds() / 3600 % 24); }
    int Minutes() const { return static_cast<int>(WholeSeconds() / 60 % 60); }
    int Seconds() const { return static_cast<int>(WholeSeconds() % 60); }
    std::int64_t WholeSeconds() const { return ticks / TICKS_PER_SECOND; }

    TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time of day with no time zone, from year 1 to 9999; arithmetic stops at those ends. It starts as the
/// minimum date, which stands for "never".
class DateTime {
public:
    constexpr DateTime() = default;

    static constexpr DateTime Min() { return {}; }
    static DateTime Max();
    /// 1970-01-01 00:00.
    static DateTime Epoch();
    /// Empty for a date or time that does not exist.
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// "2026-12-31 23:59:59", whatever the locale. Parse also takes the date alone.
    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);

    /// By the Calendar.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    /// Since the minimum date.
    std::int64_t Ticks() const { return sinceMin.Ticks(); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return sinceMin.Hours(); }
    int Minute() const { return sinceMin.Minutes(); }
    int Second() const { return sinceMin.Seconds(); }
    Weekday DayOfWeek() const;
    /// The same day at 00:00.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (TimeSpan() - span); }
    TimeSpan operator-(DateTime other) const { return sinceMin - other.sinceMin; }
    auto operator<=>(const DateTime&) const = default;

private:
    TimeSpan sinceMin;
};

/// Where DateTime::Now comes from. Until it is told to follow the machine, it is simulated: it starts at noon on
/// Monday 2026-01-05, in UTC, and goes on with the frame loop's real time.
class Calendar {
public:
    /// The machine's clock and time zone, for the game in a window.
    static void FollowMachine();
    /// Simulates from this moment on.
    static void Set(DateTime localNow, TimeSpan aheadOfUtc = {});
    /// Jumps the simulated date, and leaves real time and game time alone.
    static void Advance(TimeSpan span);
};

}  // namespace vallundo
