#pragma once

#include <vector>

#include "core/singleton.h"
#include "online/social/social_user.h"

namespace vallundo {

// TODO(online): the friends list that the social network fills.

/// The player's friends on the social network. Without a network the list stays empty and unloaded. It makes itself
/// when asked for.
class SocialFriendsManager final : public ComponentSingletonCreate<SocialFriendsManager> {
public:
    /// Raised whenever a new list has come.
    HandlerList<> OnFacebookFriendsLoaded;

    bool FriendsLoaded() const { return friendsLoaded; }
    void RequestFriends() { friendsLoaded = false; }
    const std::vector<SocialUserFriend>& GetFriends(bool /*forceCheck*/, bool /*forceUpdate*/) const { return friends; }

private:
    std::vector<SocialUserFriend> friends;
    bool friendsLoaded = false;
};

}  // namespace vallundo
