#include "online/leaderboards/game_player.h"

#include <algorithm>

#include "engine/platform/data_folder.h"
#include "online/leaderboards/game_leaderboard.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class GamePlayerTest : public EngineTest {};

TEST_F(GamePlayerTest, BothIdsShareTheValueOfWhicheverIsReadFirst) {
    EXPECT_EQ(GamePlayer::PlayerName(), "default");
    EXPECT_EQ(GamePlayer::FacebookPlayerId(), "12345678");
    EXPECT_EQ(GamePlayer::PlayerId(), "12345678");
    EXPECT_TRUE(GamePlayer::IsFacebookPlayerIdDefault());

    Restart();
    EXPECT_EQ(GamePlayer::PlayerId(), DataFolder::DeviceId());
    EXPECT_EQ(GamePlayer::FacebookPlayerId(), DataFolder::DeviceId());

    GamePlayer::SetPlayerId("");
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("PlayerId value is null or empty..."));
    EXPECT_EQ(GamePlayer::PlayerId(), DataFolder::DeviceId());
}

TEST_F(GamePlayerTest, ANameWrittenIsReadBackAfterARestart) {
    GamePlayer::SetPlayerName("Ann");
    GamePlayer::SetPlayerPicture("pic");
    Restart();
    EXPECT_EQ(GamePlayer::PlayerName(), "Ann");
    EXPECT_EQ(GamePlayer::PlayerPicture(), "pic");
}

TEST(LeaderboardRecordsTest, RowsSortByScoreAloneAndTakeTheirDateFromSeconds) {
    std::vector<GameLeaderboard> rows{{0, "a", "A", 5, 1, 0}, {0, "b", "B", 9, 1, 0}, {0, "c", "C", 7, 1, 86400}};
    EXPECT_EQ(rows[2].date, *DateTime::Make(1970, 1, 2));
    std::sort(rows.begin(), rows.end(), LeaderboardDescSort());
    EXPECT_EQ(rows[0].score * 100 + rows[1].score * 10 + rows[2].score, 975);
    std::sort(rows.begin(), rows.end(), LeaderboardAscSort());
    EXPECT_EQ(rows[0].score * 100 + rows[1].score * 10 + rows[2].score, 579);
    EXPECT_EQ(rows[0].CompareTo(rows[1]), -1);
    EXPECT_EQ(rows[1].CompareTo(rows[1]), 0);
}

}  // namespace
}  // namespace vallundo
