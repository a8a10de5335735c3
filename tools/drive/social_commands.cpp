// The friends' side of the run and the cloud copy, as fields of the state.

#include <fmt/format.h>

#include "drive/commands.h"
#include "engine/base/enum_names.h"
#include "engine/platform/settings.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d_transition.h"
#include "online/mirtel_data_store.h"
#include "online/social/social_friends_manager.h"
#include "screens/hud/friend_highscore.h"
#include "screens/menu/social_login.h"

#if VALLUNDO_DRIVE_STAND_IN
#include "drive/stand_in.h"
#include "support/social_network_double.h"
#include "support/stand_in_leaderboards.h"
#endif

namespace vallundo {
namespace {

#if VALLUNDO_DRIVE_STAND_IN
constexpr std::string_view SCORE_BOARD = "score";
constexpr int FIRST_FRIEND_LEVEL = 4;
constexpr int FRIEND_LEVEL_STEP = 3;

/// The stand-in's pictures stand beside its backend address.
std::string GraphAddress() {
    const std::string& backend = Settings::Get(Settings::BACKEND_ADDRESS);
    return backend.substr(0, backend.rfind('/')) + "/graph";
}

/// Logs in to a social network of friends with those all-time scores, whose pictures the stand-in serves. The scores
/// stand on the stand-in's board, so they come through the game's own leaderboards client, which the screens may set
/// up again, and the player's own reports join them there.
Action ParseSocial(Arguments& arguments) {
    std::vector<int> scores;
    while (!arguments.IsEmpty()) {
        scores.push_back(arguments.Integer());
    }
    return [scores](Driver&) -> Status {
        BackendStandIn* standIn = DriveStandIn();
        if (standIn == nullptr) {
            return Fail("social needs the stand-in backend: start it with standin first.");
        }
        Settings::Set("socialGraphAddress", GraphAddress());
        MirtelSocial::UseNetwork(std::make_unique<SocialNetworkDouble>());
        StandInLeaderboards& board = standIn->Find<StandInLeaderboards>();
        std::vector<SocialUserFriend> friends;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            const std::string id = fmt::format("friend{}", i + 1);
            const std::string name = fmt::format("Friend {}", i + 1);
            friends.push_back({.Id = id, .Name = name});
            const int level = FIRST_FRIEND_LEVEL + static_cast<int>(i) * FRIEND_LEVEL_STEP;
            board.AddScore(std::string(SCORE_BOARD),
                           {.playerId = id, .alias = name, .score = scores[i], .level = level});
        }
        SocialFriendsManager::Instance();
        SocialNetworkDouble::SendFriends(friends);
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"social", "SCORE...: log in to a social network of friends with those all-time scores (needs standin)",
     ParseSocial},
});
#endif

/// The score to beat that the HUD's widget shows, or null while it is hidden.
Json FriendHighscoreField() {
    const FriendHighscore* widget = FindComponent<FriendHighscore>();
    if (widget == nullptr || !widget->transition || widget->transition->CurrentState == GUI3DTransition::States::Hide) {
        return {};
    }
    return Json(widget->ClosestHighscore());
}

Json FriendHighscoreStateField() {
    const FriendHighscore* widget = FindComponent<FriendHighscore>();
    if (widget == nullptr || !widget->transition) {
        return {};
    }
    return Json(std::string(NameOf(widget->transition->CurrentState)));
}

Json SocialLoginBoxField() {
    const LoginSocialCheckbox* box = FindComponent<LoginSocialCheckbox>();
    return box != nullptr && box->checkbox ? Json(box->checkbox->Checked()) : Json();
}

const bool FIELDS_ADDED = AddStateFields({
    {"friend_highscore", FriendHighscoreField},
    {"friend_highscore_state", FriendHighscoreStateField},
    // Whether the options' sign-in box is ticked.
    {"social_login_box", SocialLoginBoxField},
    // The name that keys the cloud copy, empty before the first operation.
    {"cloud_user", [] { return Json(MirtelDataStore::Username().empty() ? "none" : "set"); }},
});

}  // namespace
}  // namespace vallundo
