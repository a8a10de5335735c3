/*
 * Puts one social friend, or the logged-in player, into a text and an image of the interface. An
 * id goes through the friends manager: a loaded list answers at once, otherwise the component
 * subscribes to the list's event and shows the id meanwhile. A picture is taken from the texture
 * cache or queued with requestDispatcher, and Tick then polls the cache until it arrives.
 * friendIdToLoad holds the id asked for, shown the friend on display, and loaded whether the
 * picture is settled.
 */
#include "online/social/social_friend_data_loader.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "online/social/social_friends_manager.h"
#include "online/social/social_texture_loader.h"

namespace vallundo {
namespace {

constexpr unsigned char CONTINUATION_MASK = 0xC0;
constexpr unsigned char CONTINUATION_BITS = 0x80;

/// Where the character after the first `count` characters of a UTF-8 text starts, or npos when it has no more than
/// that: a cut there never splits a character.
std::size_t CharactersEnd(std::string_view text, int count) {
    // With "Zoë" and a count of 2, the bytes of Z and o raise seen to 2 and the first byte of ë
    // returns 2. With a count of 3 the second byte of ë is skipped, the loop ends, and npos means
    // no cut.
    int seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & CONTINUATION_MASK) == CONTINUATION_BITS) {
            continue;
        }
        if (seen == count) {
            return at;
        }
        ++seen;
    }
    return std::string_view::npos;
}

}  // namespace

REGISTER_COMPONENT(SocialFriendDataLoader);

void SocialFriendDataLoader::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("requestDispatcher", requestDispatcher);
    fields.Add("username", username);
    fields.Add("friendImage", friendImage);
    fields.Add("nopicTexture", nopicTexture);
    fields.Add("maxUsernameLen", maxUsernameLen);
}

void SocialFriendDataLoader::LoadFriend(const std::string& id) {
    friendIdToLoad = id;
    SocialFriendsManager* manager = SocialFriendsManager::Instance();
    if (manager->FriendsLoaded()) {
        if (const SocialUserFriend* found = manager->GetFriend(id)) {
            LoadFriend(*found);
        } else {
            Clear(id);
        }
        return;
    }
    Clear(id);
    // Removing first keeps repeated calls from subscribing twice while the list is still awaited.
    manager->OnFacebookFriendsLoaded.Remove({this, &SocialFriendDataLoader::OnFriendsLoaded});
    manager->OnFacebookFriendsLoaded.Add({this, &SocialFriendDataLoader::OnFriendsLoaded});
    manager->RequestFriends();
}

void SocialFriendDataLoader::LoadFriend(const SocialUserFriend& friendToShow) {
    friendIdToLoad.clear();
    shown = friendToShow;
    RefreshName();
    RefreshPicture();
}

void SocialFriendDataLoader::LoadPlayer() {
    LoadFriend(SocialUserFriend{.Id = GamePlayer::FacebookPlayerId(),
                                .Picture = GamePlayer::PlayerPicture(),
                                .Name = GamePlayer::PlayerName()});
}

void SocialFriendDataLoader::Clear(const std::string& defaultText) {
    // friendIdToLoad stays as it is, because LoadFriend sets it before calling here and
    // OnFriendsLoaded still needs it.
    shown.reset();
    if (username) {
        username->SetText(defaultText);
    }
    RefreshPicture();
}

void SocialFriendDataLoader::OnFirstFrame() {
    // A friend set before the first frame has had its picture refreshed by LoadFriend already.
    if (!shown) {
        RefreshPicture();
    }
}

void SocialFriendDataLoader::Tick() {
    if (!loaded && shown && SocialTextureCacheManager::ContainsTexture(shown->Picture128())) {
        RefreshPicture();
    }
}

void SocialFriendDataLoader::OnFriendsLoaded() {
    SocialFriendsManager* manager = SocialFriendsManager::Instance();
    manager->OnFacebookFriendsLoaded.Remove({this, &SocialFriendDataLoader::OnFriendsLoaded});
    if (friendIdToLoad.empty()) {
        return;
    }
    // Without a match the id that Clear put up stays as the name.
    if (const SocialUserFriend* found = manager->GetFriend(friendIdToLoad)) {
        LoadFriend(*found);
    }
}

void SocialFriendDataLoader::RefreshName() {
    if (!username || !shown) {
        return;
    }
    // At a limit of 10, "Christopher" becomes "Christophe...", while a name of exactly ten
    // characters stays whole.
    const std::size_t cut = CharactersEnd(shown->Name, maxUsernameLen);
    username->SetText(cut != std::string::npos ? shown->Name.substr(0, cut) + "..." : shown->Name);
}

void SocialFriendDataLoader::RefreshPicture() {
    if (!friendImage) {
        return;
    }
    friendImage->RefreshUV();
    const std::shared_ptr<Material>& material = friendImage->ImageMaterial;
    // This must come before the first ShowTexture, which overwrites the material's texture with
    // whatever is on display.
    if (nopicTexture == nullptr && !friendImage->IsSkinned && material != nullptr) {
        nopicTexture = material->MainTexture();
        if (nopicTexture == nullptr) {
            Log::Error("Missing 'friend face' texture in material {}", material->Name);
        }
    }
    const std::string url = shown ? shown->Picture128() : std::string();
    if (url.empty()) {
        // With no address there is nothing to wait for, so this stops Tick from polling.
        loaded = true;
        ShowTexture(nopicTexture);
        return;
    }
    if (std::shared_ptr<Texture> cached = SocialTextureCacheManager::GetTexture(url)) {
        loaded = true;
        ShowTexture(cached);
        return;
    }
    if (requestDispatcher) {
        requestDispatcher->AddRequest(url);
    }
    loaded = false;
    ShowTexture(nopicTexture);
}

void SocialFriendDataLoader::ShowTexture(const std::shared_ptr<Texture>& texture) {
    // Reached only through RefreshPicture, which has checked friendImage.
    if (friendImage->ImageMaterial != nullptr) {
        friendImage->ImageMaterial->SetMainTexture(texture);
    }
    friendImage->RefreshUV();
}

}  // namespace vallundo
