#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "online/social/social_user_friend.h"

namespace vallundo {

class GUI3DText;

// TODO(online): the friend's picture, downloaded and cached, comes with the friends' pictures.
/// Shows one friend, or the player, by name: a name longer than maxUsernameLen is cut and ends in "...".
class SocialFriendDataLoader final : public Component {
public:
    Ref<GUI3DText> username;
    int maxUsernameLen = 10;

    void Describe(Fields& fields) override;

    /// Waits for the friends list when it is not loaded; an id that is not a friend stands in for the name.
    void LoadFriend(const std::string& id);
    void LoadFriend(const std::shared_ptr<SocialUserFriend>& shown);
    void LoadPlayer();
    void Clear(const std::string& defaultText);

    const std::shared_ptr<SocialUserFriend>& Friend() const { return friendShown; }
    /// What the name element shows.
    std::string ShownName() const;

protected:
    void OnDestroyed() override;

private:
    void OnFriendsLoaded();
    void ShowName(const std::string& name);

    std::optional<std::string> friendIdToLoad;
    std::shared_ptr<SocialUserFriend> friendShown;
    std::string shownName;
};

}  // namespace vallundo
