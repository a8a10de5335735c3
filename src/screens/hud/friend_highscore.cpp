/*
 * Picks the lowest score above the run's own from the friends' scores and the player's highscore,
 * and shows it until the run passes it. Initialize chooses the logged-in or the offline path;
 * logged in, the friends list leads to a score request, whose result fills cachedData and calls
 * RefreshClosestHighscore. That method sets the target and asks for a picture, and Tick waits for
 * the picture before the widget comes in. Once the target is passed, Tick starts the outro, and
 * its end picks the next target while logged in. The flags highscoreReached, friendImageLoaded and
 * firstRun together decide whether an intro may play.
 */
#include "screens/hud/friend_highscore.h"

#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_score.h"
#include "character/char_helper.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"
#include "online/mirtel_social.h"
#include "online/social/social_friends_manager.h"
#include "online/social/social_texture_loader.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"

namespace vallundo {
namespace {

constexpr std::string_view SCORE_BOARD = "score";

int RunScore() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    return player != nullptr && player->Score() != nullptr ? player->Score()->Score() : 0;
}

}  // namespace

REGISTER_COMPONENT(FriendHighscore);

void FriendHighscore::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
    fields.Add("highscoreHintTransition", highscoreHintTransition);
    fields.Add("imageFriend", imageFriend);
    fields.Add("imageOffline", imageOffline);
    fields.Add("text", text);
    fields.Add("texDispatcher", texDispatcher);
}

void FriendHighscore::Initialize() {
    lastFriendURL.clear();
    // Both OnFirstFrame and OnActivated come here. In a mode without this widget `initialized`
    // stays false, so a later activation tries again; once set up, a second call only clears
    // lastFriendURL.
    if (!GameModeManager::ShowFriendHighscore() || initialized) {
        return;
    }
    initialized = true;
    cachedData.clear();
    // With no highscore above the run's score there is nothing to beat yet, so the first
    // activation must not bring the widget in. OnActivated clears the flag after that one attempt.
    if (RunScore() >= PlayerAvatarScore::Highscore()) {
        firstRun = true;
    }
    if (MirtelSocial::Instance()->IsFacebookLoggedIn()) {
        // This has to be set before LoadFriendHighscoreData, which returns at once without it.
        loggedIn = true;
        if (imageOffline) {
            imageOffline->SetVisible(false);
        }
        if (imageFriend) {
            imageFriend->SetVisible(true);
        }
        Log::Info("Friend highscore GUI started, fb user logged in");
        if (GameLogic::IsAvailable()) {
            GameLogic::Instance()->OnResetEvent.Add({this, &FriendHighscore::OnReset});
        }
        // The list can load again later, as Tick keeps asking for it, and each load repeats the
        // score request. The direct call below uses the friends already known now.
        SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Add(
            {this, &FriendHighscore::LoadFriendHighscoreData});
        LoadFriendHighscoreData();
        return;
    }
    if (imageOffline) {
        imageOffline->SetVisible(true);
    }
    if (imageFriend) {
        imageFriend->SetVisible(false);
    }
    RefreshClosestHighscore();
    ownHighscore = true;
}

void FriendHighscore::LoadFriendHighscoreData() {
    if (!loggedIn) {
        return;
    }
    friends.clear();
    friendOrder.clear();
    for (const SocialUserFriend& entry : SocialFriendsManager::Instance()->GetFriends(false, false)) {
        // A repeated id keeps its first place in friendOrder, while its data comes from the last
        // entry. The order therefore holds no duplicates and matches the map's keys.
        if (!friends.contains(entry.Id)) {
            friendOrder.push_back(entry.Id);
        }
        friends[entry.Id] = entry;
    }
    bl = MirtelLeaderboardsAndAchievementsBackEnd::GetBackendLeaderboards();
    // Without a leaderboards service the friends' scores cannot be asked for: the own highscore stands in.
    if (friends.empty() || bl == nullptr) {
        RefreshClosestHighscore();
        return;
    }
    // Of 45 friends only the first 30 in list order are asked for. The scores arrive in
    // OnScoresResult, and until then cachedData keeps the earlier ones.
    const std::size_t asked = std::min<std::size_t>(friendOrder.size(), MAX_FRIENDS);
    const std::vector<std::string> ids(friendOrder.begin(), friendOrder.begin() + static_cast<std::ptrdiff_t>(asked));
    bl->GetScoresFriends(std::string(SCORE_BOARD), LeaderboardTime::ALL_TIME, ids,
                         {this, &FriendHighscore::OnScoresResult});
}

void FriendHighscore::OnScoresResult(bool finishOk, const std::string& /*error*/) {
    // A failed request leaves the earlier scores in place, and the target is still chosen again
    // from them. Rows for ids outside the friends map are skipped.
    if (finishOk && bl != nullptr) {
        cachedData.clear();
        for (const GameLeaderboard& row : bl->GetScoreData()) {
            if (const auto found = friends.find(row.playerId); found != friends.end()) {
                cachedData.push_back({found->second, row.score});
            }
        }
    }
    RefreshClosestHighscore();
}

// Chooses the target afresh from cachedData and the highscore. With a run at 500, friends at 400,
// 900 and 1,200 and a highscore of 700, the loop finds 900, then 700 replaces it as the nearer
// one. At 800 the highscore is behind and the friend's 900 is the target. At 1,300 nothing is left
// above the run, so highscoreReached is set and the widget stays away.
void FriendHighscore::RefreshClosestHighscore() {
    const int score = RunScore();
    const int highscore = PlayerAvatarScore::Highscore();
    closestHighscore = NO_TARGET;
    highscoreReached = false;
    std::string url;
    for (const FriendHighscoreData& entry : cachedData) {
        // Both comparisons are strict: a score equal to the run's is no target, and of two friends
        // with the same score the first one wins.
        if (score < entry.score && entry.score < closestHighscore) {
            closestHighscore = entry.score;
            url = entry.data.Picture128();
        }
    }
    if (score < highscore && highscore < closestHighscore) {
        ownHighscore = true;
        closestHighscore = highscore;
        SetPlayerImage();
    } else if (!url.empty()) {
        ownHighscore = false;
        friendURL = url;
        if (texDispatcher) {
            texDispatcher->AddRequest(url);
        }
    } else {
        closestHighscore = highscore;
        highscoreReached = true;
    }
    // The picture counts as not loaded for each new choice, so while logged in the intro waits
    // until Tick finds the picture in the cache.
    friendImageLoaded = false;
    if (ownHighscore && !loggedIn && transition) {
        transition->TimerToEnd = SINGLEPLAYER_HIGHSCORE_TIMEOUT;
    }
    if (text) {
        text->Number = closestHighscore;
    }
}

void FriendHighscore::SetPlayerImage() {
    // No build of the game keeps a picture of the player, so the address is empty and the picture stays.
    const std::string url = GamePlayer::PlayerPicture();
    if (!url.empty()) {
        friendURL = url;
        if (texDispatcher) {
            texDispatcher->AddRequest(url);
        }
    }
}

void FriendHighscore::StartIntroIfImageLoadedOrNotLogged(bool reset) {
    // A score the run has already passed is no longer one to beat: coming back with the HUD after a lost life, the
    // widget stays hidden rather than show it again.
    if (!transition || firstRun || highscoreReached || (loggedIn && !friendImageLoaded)) {
        return;
    }
    if (reset) {
        // The transition goes back to its start first, so that the intro plays from the beginning
        // even if the widget was part way through another one.
        transition->Reset();
    }
    transition->StartIntroTransition(reset);
}

void FriendHighscore::OnFirstFrame() {
    Initialize();
}

void FriendHighscore::OnActivated() {
    if (!initialized) {
        Initialize();
        if (!initialized) {
            return;
        }
    }
    // The run's score may have moved while the widget was off, so the target is chosen again
    // before the intro is decided.
    RefreshClosestHighscore();
    StartIntroIfImageLoadedOrNotLogged(true);
    firstRun = false;
}

void FriendHighscore::OnReset() {
    if (!initialized) {
        return;
    }
    // Forgetting the last picture lets the intro play again in the new run, even for the same
    // friend.
    lastFriendURL.clear();
    highscoreReached = false;
    firstRun = false;
    RefreshClosestHighscore();
}

void FriendHighscore::Tick() {
    timeCounter += Time::DeltaTime();
    const std::shared_ptr<const StartupInfo> startup =
        StartupInfoManager::IsStartupInfoAvailable() ? StartupInfoManager::GetStartupInfo() : nullptr;
    // The interval is in minutes: 5 gives 300 seconds. The counter restarts only when the friends
    // are asked for, so it keeps growing without a login or startup info.
    if (startup != nullptr && timeCounter > static_cast<float>(startup->lbQueryIntervalInMinutes) * 60.0f && loggedIn) {
        timeCounter = 0.0f;
        SocialFriendsManager::Instance()->RequestFriends();
    }
    ShowFriendPictureWhenCached();
    PlayOutroWhenPassed();
    // A target of 0 comes from a player with no highscore and no friend to beat, and NO_TARGET is
    // the starting value of the search. Neither is a score to show, so a visible widget is put
    // back to hidden.
    const bool noTarget = closestHighscore == 0 || closestHighscore == NO_TARGET;
    const bool noNumber = text && (text->Number == 0 || text->Number == NO_TARGET);
    if ((noTarget || noNumber) && transition && transition->CurrentState != GUI3DTransition::States::Hide) {
        transition->Reset();
    }
}

void FriendHighscore::ShowFriendPictureWhenCached() {
    if (friendURL.empty() || !SocialTextureCacheManager::ContainsTexture(friendURL)) {
        return;
    }
    const std::shared_ptr<Texture> picture = SocialTextureCacheManager::GetTexture(friendURL);
    if (picture != nullptr && imageFriend) {
        if (imageFriend->ImageMaterial != nullptr) {
            imageFriend->ImageMaterial->SetMainTexture(picture);
        }
        imageFriend->RefreshUV();
    }
    // This has to come before the intro below, which refuses to start for a logged-in player while
    // it is false.
    friendImageLoaded = true;
    // The intro plays only for a picture other than the last one. Clearing friendURL afterwards
    // makes this method idle until a new picture is asked for.
    if (lastFriendURL != friendURL) {
        StartIntroIfImageLoadedOrNotLogged(true);
        lastFriendURL = friendURL;
    }
    friendURL.clear();
}

void FriendHighscore::PlayOutroWhenPassed() {
    // Equalling the target is not enough: at a target of 900 the outro starts from 901.
    // highscoreReached lets this through once per target, so the end handler below is not added
    // twice.
    if (closestHighscore == 0 || RunScore() <= closestHighscore || highscoreReached) {
        return;
    }
    if (highscoreHintTransition && ownHighscore) {
        highscoreHintTransition->StartIntroTransition(true);
    }
    highscoreReached = true;
    if (transition) {
        transition->TransitionEndEvent.Add({this, &FriendHighscore::OnTransitionOutro});
        transition->StartOutroTransition();
        lastFriendURL.clear();
    }
}

void FriendHighscore::OnTransitionOutro(const GUI3DOnTransitionEndEvent& /*event*/) {
    if (transition) {
        // The handler is added anew for each outro, so it takes itself off here; otherwise it
        // would also answer the ends of other transitions.
        transition->TransitionEndEvent.Remove({this, &FriendHighscore::OnTransitionOutro});
    }
    // Choosing again clears highscoreReached if there is a further score to beat. Without a login
    // no new target is chosen here.
    if (loggedIn) {
        RefreshClosestHighscore();
    }
}

void FriendHighscore::OnDestroyed() {
    // Both events hold a handler bound to this object, so they must let go of it before it is
    // gone.
    if (SocialFriendsManager::IsInitialized()) {
        SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Remove(
            {this, &FriendHighscore::LoadFriendHighscoreData});
    }
    if (GameLogic::IsInitialized()) {
        GameLogic::Instance()->OnResetEvent.Remove({this, &FriendHighscore::OnReset});
    }
}

}  // namespace vallundo
