#include "online/social/social_friends_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SocialFriendsManager);

void SocialFriendsManager::LoadFriends(const Friends& loaded) {
    friendsLoaded = true;
    friends = loaded;
    OnFacebookFriendsLoaded.Raise();
}

const SocialFriendsManager::Friends& SocialFriendsManager::GetFriends(bool forceCheck, bool forceUpdate) {
    if (forceUpdate || (forceCheck && friends.empty())) {
        RequestFriends();
    }
    return friends;
}

std::shared_ptr<SocialUserFriend> SocialFriendsManager::GetFriend(std::string_view id) const {
    for (const std::shared_ptr<SocialUserFriend>& candidate : friends) {
        if (candidate->Id == id) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace vallundo
