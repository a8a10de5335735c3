#include "online/social/social_friend_data_loader.h"

#include "engine/scene/fields.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "online/social/social_friends_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SocialFriendDataLoader);

void SocialFriendDataLoader::Describe(Fields& fields) {
    fields.Add("username", username);
    fields.Add("maxUsernameLen", maxUsernameLen);
}

void SocialFriendDataLoader::LoadFriend(const std::string& id) {
    SocialFriendsManager& friends = *SocialFriendsManager::Instance();
    if (friends.FriendsLoaded()) {
        const std::shared_ptr<SocialUserFriend> found = friends.GetFriend(id);
        if (found != nullptr) {
            LoadFriend(found);
        } else {
            Clear(id);
        }
        return;
    }
    Clear(id);
    friendIdToLoad = id;
    friends.OnFacebookFriendsLoaded.Remove({this, &SocialFriendDataLoader::OnFriendsLoaded});
    friends.OnFacebookFriendsLoaded.Add({this, &SocialFriendDataLoader::OnFriendsLoaded});
    friends.RequestFriends();
}

void SocialFriendDataLoader::LoadFriend(const std::shared_ptr<SocialUserFriend>& shown) {
    if (shown == nullptr) {
        return;
    }
    friendIdToLoad.reset();
    friendShown = shown;
    ShowName(shown->Name);
}

void SocialFriendDataLoader::LoadPlayer() {
    LoadFriend(std::make_shared<SocialUserFriend>(
        SocialUserFriend{.Id = GamePlayer::FacebookPlayerId(), .Name = GamePlayer::PlayerName()}));
}

void SocialFriendDataLoader::Clear(const std::string& defaultText) {
    friendShown = nullptr;
    shownName = defaultText;
    if (username) {
        username->SetText(defaultText);
    }
}

std::string SocialFriendDataLoader::ShownName() const {
    return shownName;
}

void SocialFriendDataLoader::OnDestroyed() {
    if (SocialFriendsManager::IsAvailable()) {
        SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Remove(
            {this, &SocialFriendDataLoader::OnFriendsLoaded});
    }
}

void SocialFriendDataLoader::OnFriendsLoaded() {
    SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Remove({this, &SocialFriendDataLoader::OnFriendsLoaded});
    if (friendIdToLoad) {
        LoadFriend(*friendIdToLoad);
    }
}

void SocialFriendDataLoader::ShowName(const std::string& name) {
    const auto limit = static_cast<std::size_t>(std::max(maxUsernameLen, 0));
    shownName = name.size() > limit ? name.substr(0, limit) + "..." : name;
    if (username) {
        username->SetText(shownName);
    }
}

}  // namespace vallundo
