/*
 * Holds the friends list that the facade's event delivers, and tells subscribers when a new one is
 * in place. Asking for friends only drops the loaded flag, so the old entries stay readable until
 * the next event replaces them.
 */
#include "online/social/social_friends_manager.h"

#include "online/mirtel_social.h"

namespace vallundo {

REGISTER_COMPONENT(SocialFriendsManager);

void SocialFriendsManager::Initialize() {
    KeepAcrossLoads(Object());
    friends.clear();
    MirtelSocial::fbRequestUserFriendsSucceededEvent().Add({this, &SocialFriendsManager::LoadFriends});
}

void SocialFriendsManager::Destroy() {
    MirtelSocial::fbRequestUserFriendsSucceededEvent().Remove({this, &SocialFriendsManager::LoadFriends});
}

void SocialFriendsManager::LoadFriends(const std::vector<SocialUserFriend>& newFriends) {
    friendsLoaded = true;
    friends = newFriends;
    // Raised last, since handlers look friends up in the new list straight away.
    OnFacebookFriendsLoaded.Raise();
}

void SocialFriendsManager::RequestFriends() {
    // The network has no friends request of its own: its next friends event answers.
    friendsLoaded = false;
}

const std::vector<SocialUserFriend>& SocialFriendsManager::GetFriends(bool forceCheck, bool forceUpdate) {
    if (forceUpdate || (forceCheck && friends.empty())) {
        RequestFriends();
    }
    // A request does not wait, so this is still the old list.
    return friends;
}

const SocialUserFriend* SocialFriendsManager::GetFriend(std::string_view id) const {
    for (const SocialUserFriend& candidate : friends) {
        if (candidate.Id == id) {
            // Points into the list, so it must not be kept past the next LoadFriends.
            return &candidate;
        }
    }
    return nullptr;
}

void SocialFriendsManager::OnAuth(const std::string& /*userId*/) {
    RequestFriends();
}

}  // namespace vallundo
