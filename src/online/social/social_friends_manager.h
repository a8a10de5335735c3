#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "online/social/social_user_friend.h"

namespace vallundo {

// TODO(online): filled from the social facade's friends event once it has one.
/// The player's friends on the social network, for the whole process. Without a login the list stays empty.
class SocialFriendsManager final : public ComponentSingletonCreate<SocialFriendsManager> {
public:
    using Friends = std::vector<std::shared_ptr<SocialUserFriend>>;

    HandlerList<> OnFacebookFriendsLoaded;

    /// Takes the list in and raises OnFacebookFriendsLoaded.
    void LoadFriends(const Friends& friends);
    /// The social network answers through its own event; until it does, the list counts as not loaded.
    void RequestFriends() { friendsLoaded = false; }
    const Friends& GetFriends(bool forceCheck, bool forceUpdate);
    /// Null when there is none of that id.
    std::shared_ptr<SocialUserFriend> GetFriend(std::string_view id) const;
    bool FriendsLoaded() const { return friendsLoaded; }

private:
    void Initialize() override { KeepAcrossLoads(Object()); }

    Friends friends;
    bool friendsLoaded = false;
};

}  // namespace vallundo
