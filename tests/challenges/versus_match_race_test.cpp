#include "avatar/actions/vehicles/snowmobile_actions.h"
#include "avatar/avatar_state_machine.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/gui/versus_gui.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/text/date_util.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "run/game_logic.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class VersusMatchRaceTest : public EngineTest {
protected:
    /// A friend's match on that race, with a stage's recorded rider standing in for the friend.
    static std::shared_ptr<VersusMatchData> Match(const std::string& versusId) {
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = "m1";
        match->VersusId = versusId;
        match->SenderId = "anna";
        match->ReceiverId = GamePlayer::FacebookPlayerId();
        match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
        match->SenderEndTimeMs = 61000;
        match->SenderRetries = 3;
        GhostAvatarDescription look;
        look.characterId = 2;
        look.snowboard = 4000;
        match->SetSenderDescription(look);
        const Result<Bytes> recording = Resources::ReadBytes("GhostRecordings/Stage01/1", ".bytes");
        EXPECT_TRUE(recording);
        if (recording) {
            match->SetSenderPath(GhostRecorderSerializer::Deserialize(*recording));
        }
        return match;
    }
};

TEST_F(VersusMatchRaceTest, EveryStartOfAReplyCountsATryInTheRecordTheListAndTheHud) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
    const std::shared_ptr<VersusMatchListData>& held = VersusMatchListDataCache::GetMatchesList();
    held->PlayerId = GamePlayer::FacebookPlayerId();
    held->ReceivedMatches = {match};

    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    ASSERT_TRUE(VersusManager::Instance()->IsVersusActive());
    EXPECT_EQ(match->ReceiverRetries, 1);
    EXPECT_TRUE(VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.empty()) << "the count went into the list";
    const auto* attempts = FindComponent<VersusAttemptsLeftGUI>();
    ASSERT_NE(attempts, nullptr);
    EXPECT_EQ(attempts->counter->Text, "2");

    // A restart is another try on the same record; the list no longer holds it, which is only logged.
    GameLogic::Instance()->Reset();
    RunFrames(2);
    EXPECT_EQ(match->ReceiverRetries, 2);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("UpdateReceivedMatchReceiverRetries(): Match id not found: m1"));
}

TEST_F(VersusMatchRaceTest, OnASnowmobileRaceTheGhostRidesTheRidersSnowmobileStates) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchSnowmobileEasy");
    VersusMatchListDataCache::GetMatchesList()->PlayerId = GamePlayer::FacebookPlayerId();
    VersusMatchListDataCache::GetMatchesList()->ReceivedMatches = {match};
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(VersusManager::START_RACE_TIME + 1.0f);
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    ASSERT_EQ(ghosts.size(), 1u);
    GhostAvatar& ghost = *ghosts[0];
    ASSERT_EQ(ghost.ActiveVehicleType(), VehicleType::Snowmobile);
    const AvatarStateMachine& machine = *ghost.GetStateMachine();
    ASSERT_EQ(machine.GetCurrentState(), ActionCode::SNOWMOBILE_SLIDING);
    // The rider's own snowmobile behaviour, which seats the body and leans the snowmobile with the slope.
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_SLIDING)), nullptr);
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_JUMPING)), nullptr);
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_DOUBLE_JUMPING)), nullptr);
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_BRAKING)), nullptr);
    RunSeconds(3.0);
    EXPECT_EQ(ghost.ActiveVehicleType(), VehicleType::Snowmobile) << "the snowmobile stays under the ghost";
}

}  // namespace
}  // namespace vallundo
