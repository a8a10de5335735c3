#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "online/social/social_user.h"

namespace vallundo {

/// What a social network offers the game. None is built in; tests put in one that is logged in.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;

    virtual bool IsAvailable() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// The user's id on the network, "" while logged out.
    virtual std::string UserId() const = 0;
    /// These answer through MirtelSocial's events, if ever.
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void RequestUserInfo() = 0;
};

/// The game's door to a social network. Without one, as shipped, the network is unavailable, nobody is logged in,
/// the operations do nothing and no event is ever raised: every feature behind a login stays closed.
///
/// The events are static and outlive scenes; a handler of a component stops running once the component is gone.
class MirtelSocial final : public Component {
public:
    enum class States { None = 0, FB_Login = 1, FB_Posting = 2, FB_Retrieving = 3 };

    std::string FacebookAppId;
    float TimeBetweenConnectionCheck = 10.0f;  ///< Seconds.
    float TimeOut = 10.0f;                     ///< Seconds.

    static HandlerList<>& fbLoginDidSucceedEvent();
    static HandlerList<const std::string&>& fbLoginDidFailEvent();
    static HandlerList<>& fbRequestSucceededEvent();
    static HandlerList<const std::string&>& fbRequestFailedEvent();
    static HandlerList<const SocialUserData&>& fbRequestUserDataSucceededEvent();
    static HandlerList<const std::vector<SocialUserFriend>&>& fbRequestUserFriendsSucceededEvent();
    static HandlerList<>& fbScoreSyncSucceededEvent();

    /// The scene's facade; one is made, on an object of its own, when no scene has any. Never null.
    static MirtelSocial* Instance();
    /// Puts a network behind the facade, for the rest of the program; null takes it away.
    static void UseNetwork(std::unique_ptr<ISocialNetwork> network);

    void Describe(Fields& fields) override;

    bool IsSocialApiAvailable() const;
    bool IsFacebookLoggedIn() const;
    void LoginFacebook();
    void LogoutFacebook();
    void RetrieveFacebookUserInfo();
    /// The profile kept from an earlier login, or null.
    const SocialUserData* UserData() const { return userData.get(); }
    std::string FacebookId() const;
    States State() const { return state; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;

    std::unique_ptr<SocialUserData> userData;
    States state = States::None;
    bool lastInternetState = false;
};

}  // namespace vallundo
