#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "online/social/social_user.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;
class SocialTextureLoader;
class Texture;

/// Shows one friend, or the player: the name, cut to maxUsernameLen characters, and the picture, from the cache or
/// from the download queue, with the no-picture texture until it has come.
class SocialFriendDataLoader final : public Component {
public:
    Ref<SocialTextureLoader> requestDispatcher;
    Ref<GUI3DText> username;
    Ref<GUI3DObject> friendImage;
    std::shared_ptr<Texture> nopicTexture;  ///< Taken from the picture's material when not set.
    int maxUsernameLen = 10;

    void Describe(Fields& fields) override;

    /// The friend with that id, once the friends list is loaded; until then, or without such a friend, the id
    /// stands in as the name.
    void LoadFriend(const std::string& id);
    void LoadFriend(const SocialUserFriend& shown);
    /// The logged-in player.
    void LoadPlayer();
    /// No friend: the text as the name, and the no-picture texture.
    void Clear(const std::string& defaultText);

    const SocialUserFriend* Friend() const { return shown ? &*shown : nullptr; }
    bool Loaded() const { return loaded; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    void OnFriendsLoaded();
    void RefreshName();
    void RefreshPicture();
    void ShowTexture(const std::shared_ptr<Texture>& texture);

    std::string friendIdToLoad;
    std::optional<SocialUserFriend> shown;
    bool loaded = false;
};

}  // namespace vallundo
