// Ways into the friend-match screens, which the shipped game keeps switched off, for looking at them.
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/versus_data.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/entity_types.h"
#include "core/save/game_data.h"
#include "core/text/date_util.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "online/leaderboards/game_player.h"
#include "online/social/social_user.h"
#include "run/level_start_preferences.h"
#include "run/run_types.h"

namespace vallundo {
namespace {

Action ParseShowScreen(Arguments& arguments) {
    const std::string name = arguments.Word();
    return [name](Driver& driver) -> Status {
        GUI3DManager* manager = FindComponent<GUI3DManager>();
        if (manager == nullptr || manager->GetGUI(name) == nullptr) {
            return Status(Fail("the scene has no screen {}", name));
        }
        manager->Activate(name, true, true);
        return driver.RunFrames(1);
    };
}

/// The sender's view of a finished match, with the two times in milliseconds (0 for a friend who never finished).
Action ParseFinishedMatch(Arguments& arguments) {
    const int senderMs = arguments.Integer();
    const int receiverMs = arguments.Integer();
    return [senderMs, receiverMs](Driver& driver) -> Status {
        GUI3DPopupManager* popups = FindComponent<GUI3DPopupManager>();
        if (popups == nullptr) {
            return Status(Fail("the scene has no popup screen"));
        }
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = "drive";
        match->SenderId = "you";
        match->ReceiverId = "Cleo";
        match->SenderEndTimeMs = senderMs;
        match->SenderRetries = 2;
        match->ReceiverEndTimeMs = receiverMs;
        match->ReceiverRetries = receiverMs > 0 ? 1 : 2;
        popups->ShowPopup("VersusFinishedMatch", nullptr, {match});
        return driver.RunFrames(1);
    };
}

/// The next run races for that friend on the definition of that vehicle and difficulty, as the friend screen's race
/// button would choose it.
Action ParseFriendRace(Arguments& arguments) {
    const std::string vehicle = arguments.OneOf({"None", "Snowmobile", "Jetpack"});
    const std::string difficulty = arguments.OneOf({"Easy", "Normal", "Hard"});
    const std::string friendId = arguments.Word();
    return [vehicle, difficulty, friendId](Driver&) -> Status {
        VersusListManager* lists = FindComponent<VersusListManager>();
        const std::optional<VehicleType> ridden = ParseEnum<VehicleType>(vehicle);
        const std::optional<DifficultyType> level = ParseEnum<DifficultyType>(difficulty);
        const std::shared_ptr<VersusMultiplayerData> definition =
            lists != nullptr && ridden && level ? lists->GetMultiplayerByVehicleAndDifficulty(*ridden, *level)
                                                : nullptr;
        if (definition == nullptr) {
            return Status(Fail("no race for {} {}", vehicle, difficulty));
        }
        auto opponent = std::make_shared<SocialUserFriend>();
        opponent->Id = friendId;
        opponent->Name = friendId;
        LevelStartPreferences::SelectVersusMultiplayerSendMatch(definition, opponent);
        return Status();
    };
}

/// A friend's match that waits for the player's reply, held as a list answer leaves it: sender, race definition,
/// the sender's time in milliseconds and his runs. His look and path are those of a stage's rider.
Action ParsePendingMatch(Arguments& arguments) {
    const std::string sender = arguments.Word();
    const std::string versusId = arguments.Word();
    const int senderMs = arguments.Integer();
    const int senderRetries = arguments.Integer();
    const std::string matchId = arguments.IsEmpty() ? "drive-" + sender : arguments.Word();
    const int scarf = arguments.IsEmpty() ? 0 : arguments.Integer();
    return [sender, versusId, senderMs, senderRetries, matchId, scarf](Driver&) -> Status {
        const Result<Bytes> recording = Resources::ReadBytes("GhostRecordings/Stage01/1", ".bytes");
        if (!recording) {
            return Status(Fail("no recording to stand in for the friend's run"));
        }
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = matchId;
        match->VersusId = versusId;
        match->SenderId = sender;
        match->ReceiverId = GamePlayer::FacebookPlayerId();
        match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
        match->SenderEndTimeMs = senderMs;
        match->SenderRetries = senderRetries;
        GhostAvatarDescription look;
        look.characterId = 2;
        look.snowboard = 4000;
        look.scarf = scarf;
        match->SetSenderDescription(look);
        match->SetSenderPath(GhostRecorderSerializer::Deserialize(*recording));
        const std::shared_ptr<VersusMatchListData>& held = VersusMatchListDataCache::GetMatchesList();
        held->PlayerId = GamePlayer::FacebookPlayerId();
        held->ReceivedMatches.push_back(match);
        return Status();
    };
}

Action ParsePlayAs(Arguments& arguments) {
    return [id = arguments.Word()](Driver&) {
        GamePlayer::SetFacebookPlayerId(id);
        // A login is followed by a refresh of the match lists, which takes the new id.
        VersusMatchDataManager::RefreshPlayerIdAndValidateCache();
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"pending-match",
     "SENDER VERSUS_ID SENDER_MS RUNS [MATCH_ID [SCARF]]: hold a friend's match that waits for the player's reply; "
     "his ghost wears that scarf",
     ParsePendingMatch},
    {"play-as", "ID: the player's social id from now on, as after a login and its refresh of the lists", ParsePlayAs},
    {"friend-race", "None|Snowmobile|Jetpack Easy|Normal|Hard ID: the next run races to send that friend a match",
     ParseFriendRace},
    {"show-screen", "NAME: show that screen at once, also one that the menus have no way into", ParseShowScreen},
    {"finished-match", "SENDER_MS RECEIVER_MS: show the sender's popup of a friend's finished match",
     ParseFinishedMatch},
});

const bool FIELDS_ADDED = AddStateFields({
    {"matches_waiting", [] { return Json(VersusMatchDataManager::IsWaiting()); }},
    // Friend matches that may still be sent today without paying.
    {"free_matches",
     [] {
         return GameData::Instance() != nullptr ? Json(GameData::Instance()->AvailableMultiplayerMatchesCount())
                                                : Json();
     }},
});

}  // namespace
}  // namespace vallundo
