#pragma once

#include <vector>

#include "core/singleton.h"
#include "online/social/social_user.h"

namespace vallundo {

/// The player's friends on the social network. The list fills only when the facade raises its friends event, so
/// without a network it stays empty and unloaded. It makes itself when asked for and lives for the whole program.
class SocialFriendsManager final : public ComponentSingletonCreate<SocialFriendsManager> {
public:
    /// Raised whenever a new list has come.
    HandlerList<> OnFacebookFriendsLoaded;

    bool FriendsLoaded() const { return friendsLoaded; }

    /// Replaces the list, in order.
    void LoadFriends(const std::vector<SocialUserFriend>& newFriends);
    /// Marks the list as not loaded; the network's next friends event fills it.
    void RequestFriends();
    /// Asks first when `forceUpdate` is set, or when `forceCheck` is set and the list is empty.
    const std::vector<SocialUserFriend>& GetFriends(bool forceCheck, bool forceUpdate);
    /// The first friend with that id, or null.
    const SocialUserFriend* GetFriend(std::string_view id) const;
    void OnAuth(const std::string& userId);
    /// Stands in for the friends where no network can give any; always empty.
    const std::vector<SocialUserFriend>& GetFakeFriends() const { return fakeFriends; }

private:
    void Initialize() override;
    void Destroy() override;

    std::vector<SocialUserFriend> friends;
    std::vector<SocialUserFriend> fakeFriends;
    bool friendsLoaded = false;
};

}  // namespace vallundo
