/*
 * Checks the small calculations behind the leaderboard and then the whole screen made from its
 * template. The first three tests call the static helpers and the row ordering directly, without a
 * scene. The fixture spawns the template, initialises its components by hand and runs a frame,
 * after which rows given to the screen can be looked up in its page slider.
 */
#include "screens/leaderboard/leaderboard_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/gui3d_init.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "screens/leaderboard/leaderboard_gui.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

// Days are left out at zero but hours are not, so 0 and 0 gives "In 0 hours" while 0 and 1 gives
// "In 1 hour". The singular belongs to exactly 1.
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

// The row is centred on zero, so the first bullet stands at minus half of (count - 1) times the
// spacing. Four bullets at 50 start at -1.5 * 50 = -75, and a single one stands at 0.
TEST(LeaderboardWidgetsTest, PageBulletsStandCentredAtTheirSpacing) {
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(3, 50.0f), testing::ElementsAre(-50.0f, 0.0f, 50.0f));
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(4, 50.0f), testing::ElementsAre(-75.0f, -25.0f, 25.0f, 75.0f));
    EXPECT_THAT(LeaderboardPageCounter::BulletPositions(1, 50.0f), testing::ElementsAre(0.0f));
}

// The row type's own less-than puts the larger score in front: 9, 7, 5 reads b, c, a.
TEST(LeaderboardWidgetsTest, RowsOrderHigherScoresFirst) {
    std::vector<LeaderboardScoreData> rows{{0, 1, 5, "a", ""}, {0, 1, 9, "b", ""}, {0, 1, 7, "c", ""}};
    std::stable_sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].playerName + rows[1].playerName + rows[2].playerName, "bca");
}

/// The screen made from its own template, set up as its screen would.
class LeaderboardScreenTest : public EngineTest {
protected:
    LeaderboardScreenTest() : root(Spawn(R"({"template": "Leaderboard/Leaderboard"})")) {
        // Inactive objects are included, so parts that start hidden are initialised before the
        // first frame too.
        for (Component* component : root.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
            if (auto* init = dynamic_cast<IGUI3DInit*>(component)) {
                init->GUI3DInit();
            }
        }
        RunFrames();
    }

    LeaderboardGUI& Screen() const { return *root.GetComponentInChildren<LeaderboardGUI>(Search::IncludeInactive); }
    LeaderboardPageSlider& Slider() const { return *Screen().pageSlider; }
    GUI3DText& Invite() const { return *Screen().inviteText; }

    SceneObject& root;
};

TEST_F(LeaderboardScreenTest, RowsWithoutAScoreGoAndTheRestAreNumberedFromTheBest) {
    const std::string player = GamePlayer::PlayerName();
    Screen().ShowRows({{0, 3, 500, "Ann", ""}, {0, 2, 0, "Nil", ""}, {0, 4, 900, "Bo", ""}, {0, 5, 700, player, ""}});
    RunFrames();

    EXPECT_EQ(Slider().PagesCount(), 1);
    // The first value is the place, which was 0 in the rows handed in. Sorted by score, 900 gets
    // place 1, 700 gets 2 and 500 gets 3.
    EXPECT_NE(Slider().FindItem({1, 4, 900, "Bo", ""}), nullptr);
    EXPECT_NE(Slider().FindItem({2, 5, 700, player, ""}), nullptr);
    EXPECT_NE(Slider().FindItem({3, 3, 500, "Ann", ""}), nullptr);
    // Place 4 is the one this row would have had if a score of 0 counted.
    EXPECT_EQ(Slider().FindItem({4, 2, 0, "Nil", ""}), nullptr);
    EXPECT_FALSE(Invite().Object().ActiveSelf());

    // Nobody with a score: the invitation instead.
    Screen().ShowRows({{0, 2, 0, "Nil", ""}});
    RunFrames();
    EXPECT_TRUE(Invite().Object().ActiveSelf());
    EXPECT_EQ(Invite().Text, LeaderboardGUI::INVITE_TEXT);
}

}  // namespace
}  // namespace vallundo
