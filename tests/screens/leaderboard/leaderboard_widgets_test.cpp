#include "screens/leaderboard/leaderboard_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screens/leaderboard/leaderboard_gui.h"

namespace vallundo {
namespace {

TEST(LeaderboardWidgetsTest, ResetTextSaysDaysAndHoursInTheirNumber) {
    struct Case {
        int days;
        int hours;
        std::string_view text;
    };
    for (const Case& left :
         {Case{1, 1, "In 1 day 1 hour"}, Case{1, 5, "In 1 day 5 hours"}, Case{0, 1, "In 1 hour"},
          Case{0, 0, "In 0 hours"}, Case{2, 1, "In 2 days 1 hour"}, Case{3, 23, "In 3 days 23 hours"}}) {
        EXPECT_EQ(LeaderboardResetText::Format("In", left.days, left.hours), left.text);
    }
}

TEST(LeaderboardWidgetsTest, PageBulletsStandCentredAtTheirSpacing) {
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(3, 50.0f), testing::ElementsAre(-50.0f, 0.0f, 50.0f));
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(4, 50.0f), testing::ElementsAre(-75.0f, -25.0f, 25.0f, 75.0f));
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(1, 50.0f), testing::ElementsAre(0.0f));
}

TEST(LeaderboardWidgetsTest, RowsOrderHigherScoresFirst) {
    std::vector<LeaderboardScoreData> rows{{0, 1, 5, "a", ""}, {0, 1, 9, "b", ""}, {0, 1, 7, "c", ""}};
    std::stable_sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].playerName + rows[1].playerName + rows[2].playerName, "bca");
}

}  // namespace
}  // namespace vallundo
