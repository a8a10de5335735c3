/*
 * Checks that dates survive the way to text and back, that arithmetic stays inside the calendar,
 * and that the simulated clock moves with the frames.
 */
#include "engine/platform/date_time.h"

#include "support/engine_test.h"

namespace vallundo {
namespace {

using DateTimeTest = EngineTest;

TEST_F(DateTimeTest, ReadsBackItsOwnTextAndNoImpossibleDate) {
    for (const std::string_view text : {"0001-01-01 00:00:00", "2024-02-29 23:59:59", "9999-12-31 23:59:59"}) {
        EXPECT_EQ(DateTime::Parse(text).value().ToText(), text);
    }
    for (const std::string_view text :
         {"", "2023-02-29", "0000-01-01", "2024-01-01 24:00:00", "2024-1-1", "1/2/2013"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST_F(DateTimeTest, ArithmeticStopsAtTheEndsOfTheCalendar) {
    // Years 1 to 1969 hold 1969 * 365 days and 477 leap days, which makes 719162.
    EXPECT_EQ((DateTime::Epoch() - DateTime::Min()).Days(), 719162);
    EXPECT_EQ(DateTime::Epoch().DayOfWeek(), Weekday::Thursday);
    EXPECT_EQ(DateTime::Min().AddDays(-1), DateTime::Min());
    EXPECT_EQ(DateTime::Epoch().AddDays(1e30), DateTime::Max());
    // -47.5 hours are -1.98 days, cut towards zero and not rounded down to -2.
    EXPECT_EQ(TimeSpan::FromHours(-47.5).Days(), -1);
}

TEST_F(DateTimeTest, LocalTimeAndUtcFollowTheFrameLoopEvenWhilePaused) {
    RunSeconds(1.0);
    Calendar::Set(*DateTime::Make(2030, 12, 31, 23, 59, 58), TimeSpan::FromHours(2));
    Time::SetTimeScale(0.0f);
    // Two seconds reach midnight, and the remaining half second does not show in the text. UTC
    // lies two hours behind.
    RunSeconds(2.5);
    EXPECT_EQ(DateTime::Now().ToText(), "2031-01-01 00:00:00");
    EXPECT_EQ(DateTime::UtcNow().ToText(), "2030-12-31 22:00:00");
    Calendar::Advance(TimeSpan::FromDays(1.5));
    EXPECT_EQ(DateTime::Today().ToText(), "2031-01-02 00:00:00");
}

}  // namespace
}  // namespace vallundo
